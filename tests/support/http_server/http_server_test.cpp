#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/http_server/HttpServer.h"

namespace {

using testkit::HttpReply;
using testkit::HttpServer;
using namespace std::chrono_literals;

struct Fetched {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string effectiveUrl;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

Fetched fetch(const std::string& url, const std::string& postBody = {}, bool follow = false, long timeoutMs = 5000) {
    Fetched result;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!postBody.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
    }
    result.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    char* effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) result.effectiveUrl = effective;
    curl_easy_cleanup(curl);
    return result;
}

// Sends raw bytes and reads until the server closes (bounded by a receive time-out).
std::string rawExchange(std::uint16_t port, const std::string& request) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return {};
    }
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char chunk[4096];
    for (int i = 0; i < 1000; ++i) {
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        answer.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    return answer;
}

TEST(HttpServer, ScriptedStatusHeadersAndBodyPerMethodAndPath) {
    HttpServer server;
    HttpReply teapot = HttpReply::text(418, "short and stout");
    teapot.headers.emplace_back("X-Kind", "teapot");
    server.on("GET", "/pot", teapot);
    server.on("POST", "/pot", HttpReply::text(201, "made"));

    Fetched get = fetch(server.url("/pot?size=1"));
    EXPECT_EQ(get.code, CURLE_OK);
    EXPECT_EQ(get.status, 418);
    EXPECT_EQ(get.body, "short and stout");

    Fetched post = fetch(server.url("/pot"), R"({"a":1})");
    EXPECT_EQ(post.status, 201);
    EXPECT_EQ(post.body, "made");

    EXPECT_EQ(fetch(server.url("/elsewhere")).status, 404);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/pot");
    EXPECT_EQ(requests[0].query, "size=1");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, R"({"a":1})");
    EXPECT_EQ(requests[1].header("content-length"), "7");
    EXPECT_TRUE(requests[1].hasHeader("HOST"));
}

TEST(HttpServer, SequenceRepeatsItsLastReply) {
    HttpServer server;
    server.onSequence("GET", "/s", {HttpReply::text(500, "first"), HttpReply::text(200, "then")});
    EXPECT_EQ(fetch(server.url("/s")).status, 500);
    EXPECT_EQ(fetch(server.url("/s")).body, "then");
    EXPECT_EQ(fetch(server.url("/s")).body, "then");
}

TEST(HttpServer, HandlerSeesTheRequest) {
    HttpServer server;
    server.onRequest("POST", "/echo", [](const testkit::HttpRequestRecord& r) { return HttpReply::text(200, r.body); });
    EXPECT_EQ(fetch(server.url("/echo"), std::string(5000, 'x')).body, std::string(5000, 'x'));
}

TEST(HttpServer, RedirectIsFollowedByTheClient) {
    HttpServer server;
    server.on("GET", "/old", HttpReply::redirect("/new"));
    server.on("GET", "/new", HttpReply::text(200, "moved here"));
    Fetched plain = fetch(server.url("/old"));
    EXPECT_EQ(plain.status, 302);
    Fetched followed = fetch(server.url("/old"), {}, true);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "moved here");
    EXPECT_EQ(followed.effectiveUrl, server.url("/new"));
}

TEST(HttpServer, CutBodyPromisesMoreThanItSends) {
    HttpServer server;
    server.on("GET", "/cut", HttpReply::cut(std::string(1000, 'c'), 10));
    std::string raw = rawExchange(server.port(), "GET /cut HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_NE(raw.find("Content-Length: 1000\r\n"), std::string::npos);
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), std::string(10, 'c'));
    EXPECT_EQ(fetch(server.url("/cut")).code, CURLE_PARTIAL_FILE);
}

TEST(HttpServer, UnsizedBodyEndsAtClose) {
    HttpServer server;
    server.on("GET", "/u", HttpReply::unsized(std::string(3000, 'u')));
    std::string raw = rawExchange(server.port(), "GET /u HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(raw.find("Content-Length"), std::string::npos);
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), std::string(3000, 'u'));
    EXPECT_EQ(fetch(server.url("/u")).body, std::string(3000, 'u'));
}

TEST(HttpServer, DroppedConnectionAnswersNothing) {
    HttpServer server;
    server.on("GET", "/drop", HttpReply::dropped());
    EXPECT_EQ(rawExchange(server.port(), "GET /drop HTTP/1.1\r\nHost: x\r\n\r\n"), "");
    EXPECT_EQ(fetch(server.url("/drop")).code, CURLE_GOT_NOTHING);
}

TEST(HttpServer, DelayedAnswerDoesNotHoldUpOthers) {
    HttpServer server;
    server.on("GET", "/slow", HttpReply::delayed(3s));
    server.on("GET", "/fast", HttpReply::text(200, "fast"));
    Fetched slow = fetch(server.url("/slow"), {}, false, 300);
    EXPECT_EQ(slow.code, CURLE_OPERATION_TIMEDOUT);
    // The slow connection is still pending on the server; a second client is answered anyway.
    EXPECT_EQ(fetch(server.url("/fast")).body, "fast");
}

TEST(HttpServer, KeepAliveServesSeveralRequestsOnOneConnection) {
    HttpServer server;
    server.on("GET", "/k", HttpReply::text(200, "k"));
    CURL* curl = curl_easy_init();
    std::string sink;
    curl_easy_setopt(curl, CURLOPT_URL, server.url("/k").c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
    curl_easy_cleanup(curl);
    EXPECT_EQ(sink, "kkk");
    EXPECT_EQ(server.connectionsAccepted(), 1u);
}

TEST(HttpServer, ClosedPortRefuses) {
    Fetched refused = fetch("http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/");
    EXPECT_EQ(refused.code, CURLE_COULDNT_CONNECT);
}

TEST(HttpServer, MalformedRequestGets400) {
    HttpServer server;
    std::string raw = rawExchange(server.port(), "NONSENSE\r\n\r\n");
    EXPECT_EQ(raw.rfind("HTTP/1.1 400", 0), 0u);
}

class StaticFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("http_static_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "config");
        std::ofstream(root_ / "config" / "app.json") << R"({"v":1})";
        std::ofstream(root_ / "with space.txt") << "spaced";
        std::ofstream(root_.parent_path() / "outside_secret.txt") << "secret";
        server_.serveDirectory("/files", root_.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        std::filesystem::remove(root_.parent_path() / "outside_secret.txt");
    }
    std::filesystem::path root_;
    HttpServer server_;
};

TEST_F(StaticFiles, ServesFilesAndRefusesEscapes) {
    struct Case {
        const char* target;
        long status;
        const char* body;
    };
    const Case cases[] = {
        {"/files/config/app.json", 200, R"({"v":1})"},
        {"/files/with%20space.txt", 200, "spaced"},
        {"/files/config/missing.json", 404, nullptr},
        {"/files/config", 404, nullptr},
        {"/files/%2e%2e/outside_secret.txt", 403, nullptr},
        {"/files/bad%zzescape", 403, nullptr},
        {"/elsewhere/app.json", 404, nullptr},
    };
    for (const Case& c : cases) {
        Fetched got = fetch(server_.url(c.target));
        EXPECT_EQ(got.status, c.status) << c.target;
        if (c.body) {
            EXPECT_EQ(got.body, c.body) << c.target;
        }
        EXPECT_EQ(got.body.find("secret"), std::string::npos) << c.target;
    }
    // A raw ".." that no client would normalise away is refused too.
    std::string raw = rawExchange(server_.port(), "GET /files/../outside_secret.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(raw.rfind("HTTP/1.1 403", 0), 0u);
}

TEST_F(StaticFiles, ScriptedRouteWinsOverFile) {
    server_.on("GET", "/files/config/app.json", HttpReply::text(503, "busy"));
    EXPECT_EQ(fetch(server_.url("/files/config/app.json")).status, 503);
}

TEST(HttpServer, WaitForRequestsSeesRequestsFromOtherThreads) {
    HttpServer server;
    server.on("GET", "/w", HttpReply::text(200, "w"));
    std::thread client([&] { fetch(server.url("/w")); });
    EXPECT_TRUE(server.waitForRequests(1));
    client.join();
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
