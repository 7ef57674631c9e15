// One libcurl easy handle kept for a run of transfers on one thread, with the header list of the
// current transfer. Each `init` resets the handle (curl_easy_reset), so no option of an earlier
// transfer carries over, while libcurl keeps its open connections, so a request to a host that
// was just asked reuses the connection instead of opening a new one. Cleaned up, with its
// connections, when it goes out of scope.
#pragma once

#include <curl/curl.h>

namespace quorbit::network {

class HttpClient;
class HttpRequest;

class CURLRaii {
public:
    using WriteFunction = size_t (*)(char* data, size_t size, size_t count, void* target);

    CURLRaii();
    ~CURLRaii();
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    // Forgets the previous transfer's options and header list, then makes the common setup
    // (error buffer, time-outs, TLS checks, http and https only, redirects included, no signals,
    // every content encoding) and the request's own options. False at the first option libcurl
    // refuses among those that must hold, or when there is no handle.
    bool init(HttpClient* client, HttpRequest* request, WriteFunction writeFunction, void* writeTarget,
              WriteFunction headerFunction, void* headerTarget, char* errorBuffer);

    // True when libcurl accepts the option. Numbers go to libcurl as long, as it reads them.
    bool setOption(CURLoption option, curl_slist* value);
    bool setOption(CURLoption option, const char* value);
    bool setOption(CURLoption option, char* value);
    bool setOption(CURLoption option, WriteFunction value);
    bool setOption(CURLoption option, void* value);
    bool setOption(CURLoption option, bool value);
    bool setOption(CURLoption option, int value);
    bool setOption(CURLoption option, long value);

    // Runs the transfer. True only for a 2xx status; `responseCode` gets the status, or
    // libcurl's error number when the transfer failed.
    bool perform(long* responseCode);

private:
    void forgetPreviousTransfer();

    CURL* _curl = nullptr;
    curl_slist* _headers = nullptr;
};

} // namespace quorbit::network
