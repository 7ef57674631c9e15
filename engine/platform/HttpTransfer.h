// One blocking HTTP transfer over a libcurl easy handle, run by HttpClient's worker: http and https
// only (redirects too), redirects followed for GET, connect and read time-outs, a bound on the body.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/HttpRequest.h"

namespace engine {

struct HttpTransferSettings {
    long connectTimeoutMs = 30000;
    long readTimeoutMs = 60000;   // the longest wait for the next bytes, counted from the start
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    long maxRedirects = 5;
};

struct HttpTransferResult {
    bool succeeded = false;
    long status = 0;
    std::vector<char> body;
    std::string error;
    std::string effectiveUrl;
};

class HttpTransfer {
public:
    // The reason the URL may not be fetched, or "" when it may: only http:// and https://, and no
    // spaces or control characters (they would change what the request line says).
    static std::string refusalReason(const std::string& url);

    // Runs the transfer on the calling thread. It ends early, failed, once `cancel` is set.
    static HttpTransferResult perform(HttpRequest::Type type, const std::string& url,
                                      const std::vector<std::string>& headers, const std::vector<char>& data,
                                      const HttpTransferSettings& settings, const std::atomic<bool>& cancel);
};

} // namespace engine
