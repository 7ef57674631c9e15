// One HTTP request of the SDK: method, URL, body and the callback that receives the response on
// the SDK main thread. Held by shared pointer by its sender, the client's queue and the response.
// The sender fills it before HttpClient::send and does not touch it afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorbit::network {

class HttpClient;
class HttpResponse;

class HttpRequest {
public:
    enum Type : int { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };

    using ResponseCallback = std::function<void(HttpClient*, std::shared_ptr<HttpResponse>)>;

    virtual ~HttpRequest() = default;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

    void setUrl(const char* url) { _url = url ? url : ""; }
    const char* getUrl() const { return _url.c_str(); }

    // Copies exactly `size` bytes.
    void setRequestData(const char* data, unsigned int size);
    // The first byte of the body; null when the body is empty.
    char* getRequestData() { return _data.empty() ? nullptr : _data.data(); }
    unsigned int getRequestDataSize() const { return static_cast<unsigned int>(_data.size()); }

    void setResponseCallback(const ResponseCallback& callback) { _callback = callback; }
    const ResponseCallback& getCallback() const { return _callback; }

    // Whole header lines; nothing in the SDK adds one.
    std::vector<std::string> getHeaders() const { return _headers; }

private:
    Type _type = UNKNOWN;
    std::string _url;
    std::vector<char> _data;
    ResponseCallback _callback;
    std::vector<std::string> _headers;
};

} // namespace quorbit::network
