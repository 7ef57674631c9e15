#include "tests/support/http_server/HttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/http_server/HttpRequestParser.h"

namespace testkit {
namespace {

using SteadyClock = std::chrono::steady_clock;

void setNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

bool hasHeader(const HttpHeaders& headers, const char* name) {
    for (const auto& entry : headers)
        if (equalsIgnoreCase(entry.first, name)) return true;
    return false;
}

} // namespace

struct HttpServer::Connection {
    int fd = -1;
    std::string in;
    std::string out;
    HttpRequestParser parser;
    bool waiting = false;          // a request is being answered after a delay
    SteadyClock::time_point sendAt;
    HttpReply reply;
    bool headOnly = false;
    bool closeAfterWrite = false;
    bool peerClosed = false;
    bool dead = false;
};

HttpServer::HttpServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("HttpServer: socket failed");
    sockaddr_in address = loopback(0);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 128) != 0) {
        close(listenFd_);
        throw std::runtime_error("HttpServer: cannot listen on 127.0.0.1");
    }
    setNonBlocking(listenFd_);
    port_ = boundPort(listenFd_);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(listenFd_);
        throw std::runtime_error("HttpServer: pipe failed");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { run(); });
}

HttpServer::~HttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakeWrite_, &byte, 1);
    thread_.join();
    for (auto& connection : connections_) close(connection->fd);
    close(listenFd_);
    close(wakeRead_);
    close(wakeWrite_);
}

std::string HttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string HttpServer::url(const std::string& target) const { return baseUrl() + target; }

void HttpServer::on(const std::string& method, const std::string& path, HttpReply reply) {
    onSequence(method, path, {std::move(reply)});
}

void HttpServer::onSequence(const std::string& method, const std::string& path, std::vector<HttpReply> replies) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route& route = routes_[{method, path}];
    route = Route{};
    route.replies = std::move(replies);
}

void HttpServer::onRequest(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route& route = routes_[{method, path}];
    route = Route{};
    route.handler = std::move(handler);
}

void HttpServer::serveDirectory(const std::string& urlPrefix, const std::string& directory) {
    std::lock_guard<std::mutex> lock(mutex_);
    directories_.emplace_back(urlPrefix, directory);
}

std::vector<HttpRequestRecord> HttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t HttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void HttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

bool HttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return recorded_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

std::size_t HttpServer::connectionsAccepted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

std::uint16_t HttpServer::closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    std::uint16_t port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) port = boundPort(fd);
    if (fd >= 0) close(fd);
    return port;
}

HttpReply HttpServer::answer(const HttpRequestRecord& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        recorded_.notify_all();
        auto found = routes_.find({request.method, request.path});
        if (found != routes_.end()) {
            Route& route = found->second;
            if (!route.handler) {
                if (route.replies.empty()) return HttpReply::text(500, "empty script");
                HttpReply reply = route.replies[std::min(route.next, route.replies.size() - 1)];
                ++route.next;
                return reply;
            }
            handler = route.handler;
        } else {
            for (const auto& directory : directories_)
                if (auto reply = directory.serve(request)) return *reply;
            return HttpReply::text(404, "no route for " + request.method + " " + request.path);
        }
    }
    return handler(request);
}

void HttpServer::acceptAll() {
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connections_.push_back(std::move(connection));
        std::lock_guard<std::mutex> lock(mutex_);
        ++accepted_;
    }
}

bool HttpServer::readFrom(Connection& connection) {
    char chunk[16384];
    for (;;) {
        ssize_t got = recv(connection.fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            connection.in.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) {
            connection.peerClosed = true;
            return true;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        if (errno == EINTR) continue;
        return false;
    }
}

void HttpServer::process(Connection& connection) {
    while (!connection.waiting && connection.out.empty() && !connection.closeAfterWrite && !connection.dead) {
        HttpRequestRecord request;
        HttpRequestParser::Status status = connection.parser.parse(connection.in, request);
        if (status == HttpRequestParser::Status::NeedMore) {
            if (connection.parser.takeContinueRequest()) connection.out = "HTTP/1.1 100 Continue\r\n\r\n";
            if (connection.peerClosed && connection.out.empty()) connection.dead = true;
            return;
        }
        if (status == HttpRequestParser::Status::Bad) {
            connection.reply = HttpReply::text(400, "bad request");
            connection.headOnly = false;
            connection.closeAfterWrite = true;
            queueReply(connection);
            return;
        }
        HttpReply reply = answer(request);
        startReply(connection, request, std::move(reply));
    }
}

void HttpServer::startReply(Connection& connection, const HttpRequestRecord& request, HttpReply reply) {
    connection.headOnly = request.method == "HEAD";
    connection.closeAfterWrite = equalsIgnoreCase(request.header("Connection"), "close");
    connection.reply = std::move(reply);
    if (connection.reply.delay.count() > 0) {
        connection.waiting = true;
        connection.sendAt = SteadyClock::now() + connection.reply.delay;
        return;
    }
    queueReply(connection);
}

void HttpServer::queueReply(Connection& connection) {
    connection.waiting = false;
    HttpReply& reply = connection.reply;
    if (reply.dropConnection) {
        connection.dead = true;
        return;
    }
    bool cut = reply.cutAfter < reply.body.size();
    if (cut || !reply.sized) connection.closeAfterWrite = true;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    if (reply.sized && !hasHeader(reply.headers, "Content-Length")) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (connection.closeAfterWrite) out += "Connection: close\r\n";
    out += "\r\n";
    if (!connection.headOnly) out += cut ? reply.body.substr(0, reply.cutAfter) : reply.body;
    connection.out += out;
}

bool HttpServer::writeTo(Connection& connection) {
    while (!connection.out.empty()) {
        ssize_t sent = send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            connection.out.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (sent < 0 && errno == EINTR) continue;
        return false;
    }
    if (connection.closeAfterWrite) connection.dead = true;
    return true;
}

void HttpServer::run() {
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        fds.clear();
        fds.push_back({wakeRead_, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        int timeoutMs = -1;
        auto now = SteadyClock::now();
        for (auto& connection : connections_) {
            short events = 0;
            if (!connection->waiting && !connection->peerClosed) events |= POLLIN;
            if (!connection->out.empty()) events |= POLLOUT;
            fds.push_back({connection->fd, events, 0});
            if (connection->waiting) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(connection->sendAt - now).count() + 1;
                left = std::max<long long>(left, 0);
                if (timeoutMs < 0 || left < timeoutMs) timeoutMs = static_cast<int>(left);
            }
        }
        int ready = poll(fds.data(), fds.size(), timeoutMs);
        if (ready < 0 && errno != EINTR) return;

        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        // Connections accepted now get their first poll in the next round.
        std::size_t known = connections_.size();
        if (fds[1].revents & POLLIN) acceptAll();

        now = SteadyClock::now();
        for (std::size_t i = 0; i < known; ++i) {
            Connection& connection = *connections_[i];
            short revents = fds[i + 2].revents;
            if (revents & POLLIN) {
                if (!readFrom(connection)) connection.dead = true;
            } else if (revents & (POLLHUP | POLLERR)) {
                connection.dead = connection.out.empty() || (revents & POLLERR);
                connection.peerClosed = true;
            }
            if (connection.waiting && connection.sendAt <= now) queueReply(connection);
            if (!connection.dead && !connection.out.empty() && !writeTo(connection)) connection.dead = true;
            if (!connection.dead) process(connection);
            if (!connection.dead && !connection.out.empty() && !writeTo(connection)) connection.dead = true;
        }
        auto dead = std::remove_if(connections_.begin(), connections_.end(), [](const std::unique_ptr<Connection>& c) {
            if (c->dead) close(c->fd);
            return c->dead;
        });
        connections_.erase(dead, connections_.end());
    }
}

} // namespace testkit
