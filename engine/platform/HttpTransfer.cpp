#include "engine/platform/HttpTransfer.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Progress {
    const std::atomic<bool>* cancel;
    long readTimeoutMs;
    SteadyClock::time_point lastActivity = SteadyClock::now();
    curl_off_t lastBytes = -1;
    bool cancelled = false;
    bool readTimedOut = false;
};

struct Sink {
    std::vector<char>* body;
    std::size_t limit;
    bool overflowed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    size_t room = sink->limit - sink->body->size();
    if (bytes > room) {
        sink->body->insert(sink->body->end(), data, data + room); // keep what fits: the cut body
        sink->overflowed = true;
        return 0; // stops the transfer
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

// Called often during a transfer (about once a second while nothing arrives): ends it when the
// client shuts down, or when the answer has stalled for longer than the read time-out.
int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* progress = static_cast<Progress*>(user);
    if (progress->cancel->load()) {
        progress->cancelled = true;
        return 1;
    }
    auto now = SteadyClock::now();
    curl_off_t bytes = downloaded + uploaded;
    if (bytes != progress->lastBytes) {
        progress->lastBytes = bytes;
        progress->lastActivity = now;
        return 0;
    }
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - progress->lastActivity).count();
    if (idle > progress->readTimeoutMs) {
        progress->readTimedOut = true;
        return 1;
    }
    return 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithIgnoreCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

std::string HttpTransfer::refusalReason(const std::string& url) {
    if (url.empty()) return "empty URL";
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return "URL with spaces or control characters";
    }
    if (!startsWithIgnoreCase(url, "http://") && !startsWithIgnoreCase(url, "https://"))
        return "URL that is neither http nor https";
    return {};
}

HttpTransferResult HttpTransfer::perform(HttpRequest::Type type, const std::string& url,
                                         const std::vector<std::string>& headers, const std::vector<char>& data,
                                         const HttpTransferSettings& settings, const std::atomic<bool>& cancel) {
    HttpTransferResult result;
    initialiseCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Sink sink{&result.body, settings.maxBodyBytes};
    Progress progress{&cancel, settings.readTimeoutMs};
    curl_slist* headerList = nullptr;
    for (const auto& line : headers) headerList = curl_slist_append(headerList, line.c_str());

    // Numeric options are passed as long: curl reads them with va_arg(long).
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    if (type == HttpRequest::Type::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, settings.maxRedirects);
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) result.effectiveUrl = effective;

    if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = format("response body larger than %zu bytes", settings.maxBodyBytes);
    } else if (progress.cancelled) {
        result.error = "cancelled";
    } else if (progress.readTimedOut) {
        result.error = format("read time-out after %ld ms", settings.readTimeoutMs);
    } else if (code != CURLE_OK) {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = format("HTTP status %ld", result.status);
    } else {
        result.succeeded = true;
    }
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace engine
