#include "quorbit/network/HttpClient.h"

#include <cstring>
#include <thread>

#include <curl/curl.h>

#include "quorbit/Managers/Schedule.h"
#include "quorbit/network/CURLRaii.h"
#include "quorbit/network/HttpRequest.h"
#include "quorbit/network/HttpResponse.h"

namespace quorbit::network {
namespace {

std::mutex gInstanceMutex;
HttpClient* gInstance = nullptr;

// Where a transfer's bytes go: the response's vector, up to the client's bound.
struct Sink {
    std::vector<char>* bytes;
    size_t limit;
};

size_t writeBytes(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const size_t length = size * count;
    // Answering less than was given makes libcurl stop with its write error.
    if (length > sink->limit || sink->bytes->size() > sink->limit - length) return 0;
    sink->bytes->insert(sink->bytes->end(), data, data + length);
    return length;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (!gInstance) gInstance = new HttpClient;
    return gInstance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        client = gInstance;
        gInstance = nullptr;
    }
    if (!client) return;
    {
        std::lock_guard<std::mutex> lock(client->_requestQueueMutex);
        client->_requestQueue.push_back(client->_requestSentinel);
    }
    client->_sleepCondition.notify_one();
    client->release();
}

HttpClient::HttpClient() : _requestSentinel(std::make_shared<HttpRequest>()) { curl_global_init(CURL_GLOBAL_DEFAULT); }

void HttpClient::retain() {
    std::lock_guard<std::mutex> lock(_threadCountLock);
    ++_threadCount;
}

void HttpClient::release() {
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(_threadCountLock);
        last = --_threadCount == 0;
    }
    if (last) delete this;
}

bool HttpClient::lazyInitThreadSemphore() {
    // Two first senders on two threads must not start two workers.
    std::lock_guard<std::mutex> lock(_startLock);
    if (!_started) {
        retain(); // counted before the thread runs, so the client outlives its start
        std::thread(&HttpClient::networkThread, this).detach();
        _started = true;
    }
    return true;
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    lazyInitThreadSemphore();
    if (!request) return;
    {
        std::lock_guard<std::mutex> lock(_requestQueueMutex);
        _requestQueue.push_back(std::move(request));
    }
    _sleepCondition.notify_one();
}

void HttpClient::networkThread() {
    {
        // The worker's one handle: its open connections serve the next request to the same host.
        // Cleaned up before the worker's count is dropped, while the client still exists.
        CURLRaii curl;
        for (;;) {
            std::shared_ptr<HttpRequest> request;
            {
                std::unique_lock<std::mutex> lock(_requestQueueMutex);
                _sleepCondition.wait(lock, [this] { return !_requestQueue.empty(); });
                request = _requestQueue.front();
                _requestQueue.pop_front();
            }
            if (request == _requestSentinel) break;

            auto response = std::make_shared<HttpResponse>(request);
            processResponse(response, _responseMessage, curl);
            {
                std::lock_guard<std::mutex> lock(_responseQueueMutex);
                _responseQueue.push_back(response);
            }
            std::lock_guard<std::mutex> lock(_schedulerMutex);
            retain();
            Schedule::getInstance()->performFunctionInMainThread([this] {
                dispatchResponseCallbacks();
                release();
            });
        }
    }
    {
        std::lock_guard<std::mutex> lock(_requestQueueMutex);
        _requestQueue.clear();
    }
    {
        std::lock_guard<std::mutex> lock(_responseQueueMutex);
        _responseQueue.clear();
    }
    release();
}

void HttpClient::sendImmediate(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    auto response = std::make_shared<HttpResponse>(request);
    retain();
    std::thread(&HttpClient::networkThreadAlone, this, request, response).detach();
}

void HttpClient::networkThreadAlone(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpResponse> response) {
    char messageBuffer[256] = {};
    {
        CURLRaii curl; // a handle of its own: this thread never shares the worker's
        processResponse(response, messageBuffer, curl);
    }
    std::lock_guard<std::mutex> lock(_schedulerMutex);
    Schedule::getInstance()->performFunctionInMainThread([this, request, response] {
        const auto& callback = request->getCallback();
        if (callback) callback(this, response);
        release();
    });
}

void HttpClient::processResponse(std::shared_ptr<HttpResponse> response, char* messageBuffer, CURLRaii& curl) {
    // Each transfer starts with an empty error text, so a failure never shows an earlier one's.
    std::memset(messageBuffer, 0, CURL_ERROR_SIZE);
    long code = -1;
    bool ok = true;
    HttpRequest* request = response->getHttpRequest().get();
    const HttpRequest::Type type = request->getRequestType();

    if (type < HttpRequest::GET || type >= HttpRequest::UNKNOWN) {
        ok = false; // an unknown method is not sent
    } else {
        const size_t limit = getMaxResponseSize();
        Sink body{response->getResponseData(), limit};
        Sink header{response->getResponseHeader(), limit};
        ok = curl.init(this, request, writeBytes, &body, writeBytes, &header, messageBuffer);
        if (ok) {
            // An empty body still goes out as "", never as "read the body from stdin".
            char empty[1] = {0};
            char* data = request->getRequestData() ? request->getRequestData() : empty;
            const long size = static_cast<long>(request->getRequestDataSize());
            switch (type) {
            case HttpRequest::GET: ok = curl.setOption(CURLOPT_FOLLOWLOCATION, true); break;
            case HttpRequest::POST:
                ok = curl.setOption(CURLOPT_POST, true) && curl.setOption(CURLOPT_POSTFIELDS, data) &&
                     curl.setOption(CURLOPT_POSTFIELDSIZE, size);
                break;
            case HttpRequest::PUT:
                ok = curl.setOption(CURLOPT_CUSTOMREQUEST, "PUT") && curl.setOption(CURLOPT_POSTFIELDS, data) &&
                     curl.setOption(CURLOPT_POSTFIELDSIZE, size);
                break;
            case HttpRequest::DELETE:
                ok = curl.setOption(CURLOPT_CUSTOMREQUEST, "DELETE") && curl.setOption(CURLOPT_FOLLOWLOCATION, true);
                break;
            default: ok = false; break;
            }
            if (ok) ok = curl.perform(&code);
        }
    }

    response->setResponseCode(code);
    if (ok) {
        response->setSucceed(true);
    } else {
        response->setSucceed(false);
        response->setErrorBuffer(messageBuffer);
    }
}

void HttpClient::dispatchResponseCallbacks() {
    std::shared_ptr<HttpResponse> response;
    {
        std::lock_guard<std::mutex> lock(_responseQueueMutex);
        if (!_responseQueue.empty()) {
            response = _responseQueue.front();
            _responseQueue.pop_front();
        }
    }
    if (!response) return;
    std::shared_ptr<HttpRequest> request = response->getHttpRequest();
    if (request && request->getCallback()) request->getCallback()(this, response);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(_optionsLock);
    _timeoutForConnect = seconds;
}

int HttpClient::getTimeoutForConnect() {
    std::lock_guard<std::mutex> lock(_optionsLock);
    return _timeoutForConnect;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(_optionsLock);
    _timeoutForRead = seconds;
}

int HttpClient::getTimeoutForRead() {
    std::lock_guard<std::mutex> lock(_optionsLock);
    return _timeoutForRead;
}

void HttpClient::setSSLVerification(const std::string& caFile) {
    std::lock_guard<std::mutex> lock(_optionsLock);
    _sslCaFilename = caFile;
}

std::string HttpClient::getSSLVerification() {
    std::lock_guard<std::mutex> lock(_optionsLock);
    return _sslCaFilename; // copied under the lock: a reference would outlive it
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    std::lock_guard<std::mutex> lock(_optionsLock);
    _maxResponseSize = bytes;
}

size_t HttpClient::getMaxResponseSize() {
    std::lock_guard<std::mutex> lock(_optionsLock);
    return _maxResponseSize;
}

} // namespace quorbit::network
