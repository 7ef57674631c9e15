// What HttpClient hands to a request's callback on the game thread. The response keeps its
// request alive.
//
// Succeeded means: the transfer completed, the status is 2xx and the body is within the bound.
// A failed response keeps what arrived: a 404's body, the first bytes of an oversized body.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeeded_; }
    // The HTTP status code; 0 when no answer arrived.
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }
    // Why it failed; "" when it succeeded.
    const char* getErrorBuffer() const { return error_.c_str(); }
    // The URL after redirects ("" when nothing was fetched).
    const std::string& getEffectiveUrl() const { return effectiveUrl_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }
    void setEffectiveUrl(const std::string& url) { effectiveUrl_ = url; }

private:
    HttpRequest* request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string error_;
    std::string effectiveUrl_;
};

} // namespace engine
