// A small real HTTP/1.1 server for tests: one thread, 127.0.0.1 only, an ephemeral port. Replies are
// scripted per method and path (status, headers, body, a delay, a cut body, a dropped connection,
// redirects), directories can be served as static files, and every request is recorded.
//
// Scripting calls and the request record may be used from any thread while the server runs.
// Keep-alive is honoured; a delayed answer never holds up other connections.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/http_server/HttpMessages.h"
#include "tests/support/http_server/StaticDirectory.h"

namespace testkit {

class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestRecord&)>;

    HttpServer();  // listening and serving when it returns; throws std::runtime_error when it cannot bind
    ~HttpServer(); // stops at once, even with delayed answers pending
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string baseUrl() const;                        // "http://127.0.0.1:<port>"
    std::string url(const std::string& target) const;   // baseUrl() + target ("/a?b=1")

    // The same reply to every `method` request for `path` (query ignored).
    void on(const std::string& method, const std::string& path, HttpReply reply);
    // Replies given in turn; the last one repeats.
    void onSequence(const std::string& method, const std::string& path, std::vector<HttpReply> replies);
    // A function that answers; it runs on the server thread.
    void onRequest(const std::string& method, const std::string& path, Handler handler);
    // Files of `directory` for GET and HEAD under `urlPrefix`, after any scripted route.
    void serveDirectory(const std::string& urlPrefix, const std::string& directory);

    std::vector<HttpRequestRecord> requests() const;
    std::size_t requestCount() const;
    void clearRequests();
    // Waits until at least `count` requests were recorded; false on time-out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    std::size_t connectionsAccepted() const;

    // A loopback port with no listener, for refused-connection cases.
    static std::uint16_t closedPort();

private:
    struct Route {
        std::vector<HttpReply> replies;
        std::size_t next = 0;
        Handler handler;
    };
    struct Connection;

    void run();
    HttpReply answer(const HttpRequestRecord& request);
    void acceptAll();
    bool readFrom(Connection& connection);
    void process(Connection& connection);
    void startReply(Connection& connection, const HttpRequestRecord& request, HttpReply reply);
    void queueReply(Connection& connection);
    bool writeTo(Connection& connection);

    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    bool stopping_ = false; // written under mutex_, read by the loop after a wake-up

    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::map<std::pair<std::string, std::string>, Route> routes_;
    std::vector<StaticDirectory> directories_;
    std::vector<HttpRequestRecord> requests_;
    std::size_t accepted_ = 0;

    std::vector<std::unique_ptr<Connection>> connections_; // touched by the server thread only
    std::thread thread_;
};

} // namespace testkit
