#include "quorbit/network/CURLRaii.h"

#include <string>

#include "quorbit/network/HttpClient.h"
#include "quorbit/network/HttpRequest.h"

namespace quorbit::network {

CURLRaii::CURLRaii() : _curl(curl_easy_init()) {}

CURLRaii::~CURLRaii() {
    if (_curl) curl_easy_cleanup(_curl);
    if (_headers) curl_slist_free_all(_headers);
}

bool CURLRaii::setOption(CURLoption option, curl_slist* value) {
    return curl_easy_setopt(_curl, option, value) == CURLE_OK;
}
bool CURLRaii::setOption(CURLoption option, const char* value) {
    return curl_easy_setopt(_curl, option, value) == CURLE_OK;
}
bool CURLRaii::setOption(CURLoption option, char* value) { return curl_easy_setopt(_curl, option, value) == CURLE_OK; }
bool CURLRaii::setOption(CURLoption option, WriteFunction value) {
    return curl_easy_setopt(_curl, option, value) == CURLE_OK;
}
bool CURLRaii::setOption(CURLoption option, void* value) { return curl_easy_setopt(_curl, option, value) == CURLE_OK; }
bool CURLRaii::setOption(CURLoption option, bool value) {
    return curl_easy_setopt(_curl, option, value ? 1L : 0L) == CURLE_OK;
}
bool CURLRaii::setOption(CURLoption option, int value) {
    return curl_easy_setopt(_curl, option, static_cast<long>(value)) == CURLE_OK;
}
bool CURLRaii::setOption(CURLoption option, long value) { return curl_easy_setopt(_curl, option, value) == CURLE_OK; }

void CURLRaii::forgetPreviousTransfer() {
    // A handle libcurl could not make at first is asked for again, so one failure does not
    // fail every later transfer.
    if (!_curl) _curl = curl_easy_init();
    else curl_easy_reset(_curl);
    // Freed only now that the reset handle no longer points at it.
    if (_headers) curl_slist_free_all(_headers);
    _headers = nullptr;
}

bool CURLRaii::init(HttpClient* client, HttpRequest* request, WriteFunction writeFunction, void* writeTarget,
                    WriteFunction headerFunction, void* headerTarget, char* errorBuffer) {
    forgetPreviousTransfer();
    if (!_curl || !client || !request) return false;

    if (!setOption(CURLOPT_ERRORBUFFER, errorBuffer)) return false;
    if (!setOption(CURLOPT_TIMEOUT, client->getTimeoutForRead())) return false;
    if (!setOption(CURLOPT_CONNECTTIMEOUT, client->getTimeoutForConnect())) return false;
    // Only web addresses, also where a redirect leads: a server-given URL must not reach files
    // or other protocols. Plain http stays allowed, as the pictures come over it.
    if (!setOption(CURLOPT_PROTOCOLS_STR, "http,https")) return false;
    if (!setOption(CURLOPT_REDIR_PROTOCOLS_STR, "http,https")) return false;

    setOption(CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = client->getSSLVerification();
    if (!caFile.empty()) setOption(CURLOPT_CAINFO, caFile.c_str());
    setOption(CURLOPT_NOSIGNAL, 1L);
    setOption(CURLOPT_ACCEPT_ENCODING, "");

    const std::vector<std::string> headers = request->getHeaders();
    if (!headers.empty()) {
        for (const auto& line : headers)
            _headers = curl_slist_append(_headers, line.c_str());
        if (!setOption(CURLOPT_HTTPHEADER, _headers)) return false;
    }
    return setOption(CURLOPT_URL, request->getUrl()) && setOption(CURLOPT_WRITEFUNCTION, writeFunction) &&
           setOption(CURLOPT_WRITEDATA, writeTarget) && setOption(CURLOPT_HEADERFUNCTION, headerFunction) &&
           setOption(CURLOPT_HEADERDATA, headerTarget);
}

bool CURLRaii::perform(long* responseCode) {
    const CURLcode code = curl_easy_perform(_curl);
    if (code != CURLE_OK) {
        *responseCode = static_cast<long>(code);
        return false;
    }
    if (curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, responseCode) != CURLE_OK) return false;
    return *responseCode >= 200 && *responseCode < 300;
}

} // namespace quorbit::network
