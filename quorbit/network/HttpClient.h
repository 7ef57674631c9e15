// The SDK's HTTP client: any thread hands it requests; one worker thread, started by the first
// send, carries them out one at a time in arrival order; each response reaches its request's
// callback on the SDK main thread (Schedule), in a posted call of its own, in the order the
// transfers finished. It moves bytes only and reports no error itself.
//
// The worker keeps one libcurl handle for all its transfers, reset between them, so requests to
// a host reuse the connection the previous one left open (libcurl's connection cache).
//
// Every transfer: http and https only (redirects too), 45 s to connect, 60 s in all, TLS peers
// and host names verified, no signals, any content encoding, and a body of at most
// getMaxResponseSize() bytes (a larger one fails with libcurl's write error, 23).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace quorbit::network {

class CURLRaii;
class HttpRequest;
class HttpResponse;

class HttpClient {
public:
    // Made on the heap by the first call; the same instance afterwards.
    static HttpClient* getInstance();
    // Forgets the instance and stops its worker after the requests already queued. Unused by the SDK.
    static void destroyInstance();

    // Queues the request (a null one is dropped) and wakes the worker.
    void send(std::shared_ptr<HttpRequest> request);
    // Carries the request out at once on a thread of its own, bypassing the queue.
    void sendImmediate(std::shared_ptr<HttpRequest> request);

    // The transport's options, each read and written under the one options lock; the getters
    // answer copies, so a setter on another thread never changes what a caller holds.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect();
    // The limit on a whole transfer, in seconds.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead();
    // A CA bundle file; empty means libcurl's default bundle.
    void setSSLVerification(const std::string& caFile);
    std::string getSSLVerification();
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize();

    static constexpr size_t kDefaultMaxResponseSize = 8 * 1024 * 1024;
    // Codes of failed responses that asking again cannot mend: the body passed
    // getMaxResponseSize() (libcurl's write error), and a URL or redirect whose scheme is not
    // http or https (libcurl's unsupported protocol).
    static constexpr long kCodeTooLarge = 23;
    static constexpr long kCodeSchemeRefused = 1;

private:
    HttpClient();
    ~HttpClient() = default;

    bool lazyInitThreadSemphore();
    void networkThread();
    void networkThreadAlone(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpResponse> response);
    void processResponse(std::shared_ptr<HttpResponse> response, char* messageBuffer, CURLRaii& curl);
    void dispatchResponseCallbacks();

    // The reference count: one for the construction, one while the worker runs, one per posted
    // call still to come; the client deletes itself when it reaches 0.
    void retain();
    void release();

    std::mutex _startLock;
    bool _started = false;

    std::mutex _optionsLock;
    int _timeoutForConnect = 45;
    int _timeoutForRead = 60;
    std::string _sslCaFilename;
    size_t _maxResponseSize = kDefaultMaxResponseSize;

    std::mutex _threadCountLock;
    int _threadCount = 1;

    std::mutex _schedulerMutex; // held while the worker posts a dispatch call

    std::mutex _requestQueueMutex;
    std::deque<std::shared_ptr<HttpRequest>> _requestQueue;
    std::mutex _responseQueueMutex;
    std::deque<std::shared_ptr<HttpResponse>> _responseQueue;
    std::condition_variable_any _sleepCondition;

    char _responseMessage[256] = {};
    std::shared_ptr<HttpRequest> _requestSentinel;
};

} // namespace quorbit::network
