// The engine's asynchronous HTTP client. Requests are sent from any thread and performed one after
// another on the client's worker thread; each response is handed to the game thread (the
// scheduler's hand-over, so it runs at the next frame) where the request's callback gets it.
// Responses therefore arrive in the order their transfers finished.
//
// Every request sent gets exactly one callback while the client lives, refused ones included: a
// URL that is not http or https, or that holds spaces or control characters, fails at once with a
// log line and is never fetched. After destroyInstance() no callback runs, not even for a response
// that was already on its way to the game thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {

class HttpClient {
public:
    // The shared client, made on first use.
    static HttpClient* getInstance();
    // Shuts the shared client down: the running transfer is cancelled, queued ones are dropped,
    // and no callback runs afterwards. The next getInstance() makes a fresh client.
    static void destroyInstance();

    // Takes a reference to the request until its callback has run. Any thread.
    void send(HttpRequest* request);

    // Time-outs in seconds, as the game sets them; the millisecond forms are for finer control.
    void setTimeoutForConnect(int seconds) { setTimeoutForConnectMs(seconds * 1000L); }
    int getTimeoutForConnect() const { return static_cast<int>(getTimeoutForConnectMs() / 1000); }
    void setTimeoutForRead(int seconds) { setTimeoutForReadMs(seconds * 1000L); }
    int getTimeoutForRead() const { return static_cast<int>(getTimeoutForReadMs() / 1000); }
    void setTimeoutForConnectMs(long ms);
    long getTimeoutForConnectMs() const;
    void setTimeoutForReadMs(long ms);
    long getTimeoutForReadMs() const;
    // The largest body kept; a longer one fails the response (the first bytes are kept).
    void setMaxBodySize(std::size_t bytes);
    std::size_t getMaxBodySize() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    // What the hand-over to the game thread needs after the client itself may be gone.
    struct Shared {
        std::atomic<bool> alive{true};
    };

    HttpClient();
    ~HttpClient();

    void run();
    void deliver(HttpRequest* request, HttpTransferResult result);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest*> queue_; // each holds the reference taken in send()
    HttpTransferSettings settings_;
    std::atomic<bool> stopping_{false};
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread worker_;
};

} // namespace engine
