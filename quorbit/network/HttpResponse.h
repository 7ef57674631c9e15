// The outcome of one request: success (a transfer that ended with a 2xx status), the code (the
// HTTP status; libcurl's error number when the transfer itself failed; -1 when none was
// attempted), the body and raw header bytes, and libcurl's error text of this transfer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quorbit::network {

class HttpRequest;

class HttpResponse {
public:
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : _request(std::move(request)) {}
    virtual ~HttpResponse() = default;

    std::shared_ptr<HttpRequest> getHttpRequest() const { return _request; }

    bool isSucceed() const { return _succeed; }
    void setSucceed(bool succeed) { _succeed = succeed; }

    std::vector<char>* getResponseData() { return &_data; }
    std::vector<char>* getResponseHeader() { return &_header; }

    long getResponseCode() const { return _code; }
    void setResponseCode(long code) { _code = code; }

    void setErrorBuffer(const char* text) { _error = text ? text : ""; }
    const char* getErrorBuffer() const { return _error.c_str(); }

private:
    std::shared_ptr<HttpRequest> _request;
    bool _succeed = false;
    std::vector<char> _data;
    std::vector<char> _header;
    long _code = -1;
    std::string _error;
};

} // namespace quorbit::network
