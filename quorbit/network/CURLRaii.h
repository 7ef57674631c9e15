// One libcurl easy handle for one transfer, cleaned up with its header list when it goes out of
// scope, so no handle or connection is reused between transfers.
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

    // The common setup (error buffer, time-outs, TLS checks, http and https only, redirects
    // included, no signals, every content encoding) and the request's own options. False at the
    // first option libcurl refuses among those that must hold.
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
    CURL* _curl = nullptr;
    curl_slist* _headers = nullptr;
};

} // namespace quorbit::network
