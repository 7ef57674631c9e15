#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quorbit/network/HttpClient.h"
#include "quorbit/network/HttpRequest.h"
#include "quorbit/network/HttpResponse.h"
#include "tests/quorbit/support/MainLoop.h"
#include "tests/support/http_server/HttpServer.h"

namespace {

using quorbit::network::HttpClient;
using quorbit::network::HttpRequest;
using quorbit::network::HttpResponse;
using quorbit::testing::runMainLoopUntil;
using testkit::HttpReply;
using testkit::HttpServer;
using namespace std::chrono_literals;

struct Result {
    bool done = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

// Sends one request and runs the main loop until its callback has run.
Result transfer(HttpRequest::Type type, const std::string& url, const std::string& body = "") {
    auto result = std::make_shared<Result>();
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(type);
    request->setUrl(url.c_str());
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    request->setResponseCallback([result](HttpClient*, std::shared_ptr<HttpResponse> response) {
        result->done = true;
        result->succeed = response->isSucceed();
        result->code = response->getResponseCode();
        result->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        result->error = response->getErrorBuffer();
        result->thread = std::this_thread::get_id();
    });
    HttpClient::getInstance()->send(request);
    EXPECT_TRUE(runMainLoopUntil([&] { return result->done; }));
    return *result;
}

TEST(HttpClient, OutcomesOfTransfers) {
    HttpServer server;
    server.on("GET", "/ok", HttpReply::text(200, "fine"));
    server.on("GET", "/empty", HttpReply::text(200, ""));
    server.on("GET", "/missing", HttpReply::text(404, "<h1>not here</h1>"));
    server.on("GET", "/moved", HttpReply::redirect("/ok"));
    server.on("POST", "/moved", HttpReply::redirect("/ok"));
    server.on("GET", "/to-file", HttpReply::redirect("file:///etc/hostname"));
    server.on("POST", "/echo", HttpReply::text(200, "posted"));
    server.on("GET", "/cut", HttpReply::cut("0123456789", 4));

    struct Case {
        const char* name;
        HttpRequest::Type type;
        std::string url;
        bool succeed;
        long code;
        std::string body;
    } cases[] = {
        {"200", HttpRequest::GET, server.url("/ok"), true, 200, "fine"},
        {"200 with an empty body", HttpRequest::GET, server.url("/empty"), true, 200, ""},
        {"404 keeps the error page", HttpRequest::GET, server.url("/missing"), false, 404, "<h1>not here</h1>"},
        {"GET follows a redirect", HttpRequest::GET, server.url("/moved"), true, 200, "fine"},
        {"POST does not follow a redirect", HttpRequest::POST, server.url("/moved"), false, 302, ""},
        {"POST", HttpRequest::POST, server.url("/echo"), true, 200, "posted"},
        {"a cut body fails with libcurl's error", HttpRequest::GET, server.url("/cut"), false, 18, "0123"},
        {"connection refused", HttpRequest::GET, "http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/",
         false, 7, ""},
        {"no file URLs", HttpRequest::GET, "file:///etc/hostname", false, 1, ""},
        {"no other protocols", HttpRequest::GET, "ftp://127.0.0.1:" + std::to_string(server.port()) + "/", false, 1,
         ""},
        {"no redirect to a file", HttpRequest::GET, server.url("/to-file"), false, 1, ""},
        {"an empty URL", HttpRequest::GET, "", false, 3, ""},
        {"an unknown method is not sent", HttpRequest::UNKNOWN, server.url("/ok"), false, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = transfer(c.type, c.url);
        EXPECT_EQ(r.succeed, c.succeed);
        EXPECT_EQ(r.code, c.code);
        if (c.code != 302) {
            EXPECT_EQ(r.body, c.body);
        }
        EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
}

TEST(HttpClient, SendsTheBodyAndNoHeadersOfItsOwn) {
    HttpServer server;
    server.on("POST", "/app/start", HttpReply::text(200, "{}"));
    const std::string body = std::string("{\"a\":\"b\0c\"}", 11);
    Result r = transfer(HttpRequest::POST, server.url("/app/start"), body);
    EXPECT_TRUE(r.succeed);
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(request.header("Accept-Encoding").empty());

    Result empty = transfer(HttpRequest::POST, server.url("/app/start"));
    EXPECT_TRUE(empty.succeed);
    EXPECT_EQ(server.requests().back().body, "");
}

TEST(HttpClient, AnErrorTextBelongsToItsOwnTransfer) {
    HttpServer server;
    server.on("GET", "/missing", HttpReply::text(404, ""));
    Result refused = transfer(HttpRequest::GET, "http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/");
    EXPECT_FALSE(refused.error.empty());
    Result missing = transfer(HttpRequest::GET, server.url("/missing"));
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.error, "");
}

TEST(HttpClient, ReadTimeOutEndsTheTransfer) {
    HttpServer server;
    server.on("GET", "/slow", HttpReply::delayed(3s));
    HttpClient::getInstance()->setTimeoutForRead(1);
    Result r = transfer(HttpRequest::GET, server.url("/slow"));
    HttpClient::getInstance()->setTimeoutForRead(60);
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, 28);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 60);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 45);
}

TEST(HttpClient, ResponseSizeIsBounded) {
    HttpServer server;
    server.on("GET", "/exact", HttpReply::text(200, std::string(1000, 'a')));
    server.on("GET", "/big", HttpReply::text(200, std::string(5000, 'b')));
    EXPECT_EQ(HttpClient::getInstance()->getMaxResponseSize(), HttpClient::kDefaultMaxResponseSize);
    HttpClient::getInstance()->setMaxResponseSize(1000);
    Result exact = transfer(HttpRequest::GET, server.url("/exact"));
    Result big = transfer(HttpRequest::GET, server.url("/big"));
    HttpClient::getInstance()->setMaxResponseSize(HttpClient::kDefaultMaxResponseSize);
    EXPECT_TRUE(exact.succeed);
    EXPECT_EQ(exact.body.size(), 1000u);
    EXPECT_FALSE(big.succeed);
    EXPECT_EQ(big.code, 23);
    EXPECT_LE(big.body.size(), 1000u);
}

TEST(HttpClient, AnswersComeInSendingOrderOnePerRequest) {
    HttpServer server;
    server.on("GET", "/slow", HttpReply::delayed(200ms, "first"));
    server.on("GET", "/fast", HttpReply::text(200, "second"));
    std::vector<std::string> order;
    for (const char* path : {"/slow", "/fast"}) {
        auto request = std::make_shared<HttpRequest>();
        request->setRequestType(HttpRequest::GET);
        request->setUrl(server.url(path).c_str());
        request->setResponseCallback([&order](HttpClient*, std::shared_ptr<HttpResponse> response) {
            order.emplace_back(response->getResponseData()->begin(), response->getResponseData()->end());
        });
        HttpClient::getInstance()->send(request);
    }
    HttpClient::getInstance()->send(nullptr);      // dropped
    auto silent = std::make_shared<HttpRequest>(); // no callback: carried out all the same
    silent->setRequestType(HttpRequest::GET);
    silent->setUrl(server.url("/fast").c_str());
    HttpClient::getInstance()->send(silent);
    EXPECT_TRUE(runMainLoopUntil([&] { return order.size() == 2 && server.requestCount() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    runMainLoopUntil([] { return false; }, 5);
    EXPECT_EQ(order.size(), 2u);
}

TEST(HttpClient, OneWorkerEvenWhenTheFirstRequestsComeFromManyThreads) {
    HttpServer server;
    std::mutex lock;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    server.onRequest("GET", "/slow", [&](const testkit::HttpRequestRecord&) {
        std::lock_guard<std::mutex> guard(lock);
        arrivals.push_back(std::chrono::steady_clock::now());
        return HttpReply::delayed(50ms, "x");
    });
    constexpr int kThreads = 8;
    std::atomic<int> answered{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int i = 0; i < kThreads; ++i) {
        senders.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            auto request = std::make_shared<HttpRequest>();
            request->setRequestType(HttpRequest::GET);
            request->setUrl(server.url("/slow").c_str());
            request->setResponseCallback([&](HttpClient*, std::shared_ptr<HttpResponse>) { ++answered; });
            HttpClient::getInstance()->send(request);
        });
    }
    go = true;
    for (auto& t : senders)
        t.join();
    EXPECT_TRUE(runMainLoopUntil([&] { return answered == kThreads; }));
    // One transfer at a time: each request arrives only after the previous answer, which the
    // server held back for 50 ms.
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(arrivals.size(), static_cast<size_t>(kThreads));
    for (size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 40ms);
}

TEST(HttpClient, SendImmediateBypassesTheQueue) {
    HttpServer server;
    server.on("GET", "/now", HttpReply::text(200, "now"));
    bool done = false;
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(HttpRequest::GET);
    request->setUrl(server.url("/now").c_str());
    request->setResponseCallback(
        [&](HttpClient*, std::shared_ptr<HttpResponse> response) { done = response->isSucceed(); });
    HttpClient::getInstance()->sendImmediate(request);
    EXPECT_TRUE(runMainLoopUntil([&] { return done; }));
}

// A batch of requests queued at once, as the tracking upload sends them.
std::shared_ptr<HttpRequest> request(HttpRequest::Type type, const std::string& url, const std::string& body,
                                     std::function<void(bool)> answered) {
    auto made = std::make_shared<HttpRequest>();
    made->setRequestType(type);
    made->setUrl(url.c_str());
    made->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    made->setResponseCallback(
        [answered](HttpClient*, std::shared_ptr<HttpResponse> response) { answered(response->isSucceed()); });
    return made;
}

TEST(HttpClientConnections, ABatchOfRequestsToOneHostSharesOneConnection) {
    struct Route {
        HttpRequest::Type type;
        const char* method;
        const char* path;
        HttpReply reply;
    } routes[] = {
        {HttpRequest::POST, "POST", "/app/show", HttpReply::text(200, "{}")},
        {HttpRequest::POST, "POST", "/app/click", HttpReply::text(503, "busy")}, // refused, connection kept
        {HttpRequest::GET, "GET", "/picture.png", HttpReply::text(200, "png")},
        {HttpRequest::GET, "GET", "/moved", HttpReply::redirect("/picture.png")},
    };
    HttpServer server;
    for (const auto& route : routes)
        server.on(route.method, route.path, route.reply);
    constexpr int kBatch = 60;
    int answered = 0, succeeded = 0;
    for (int i = 0; i < kBatch; ++i) {
        const Route& route = routes[i % 4];
        HttpClient::getInstance()->send(request(route.type, server.url(route.path),
                                                "{\"n\":" + std::to_string(i) + "}",
                                                [&](bool ok) {
                                                    ++answered;
                                                    succeeded += ok;
                                                }));
    }
    EXPECT_TRUE(runMainLoopUntil([&] { return answered == kBatch; }));
    EXPECT_EQ(succeeded, kBatch * 3 / 4);
    EXPECT_EQ(server.requestCount(), static_cast<size_t>(kBatch + kBatch / 4)); // with the redirects
    EXPECT_EQ(server.connectionsAccepted(), 1u);
}

TEST(HttpClientConnections, AReusedConnectionCarriesNothingOfTheRequestBefore) {
    HttpServer server;
    server.on("POST", "/app/start", HttpReply::text(200, "{}"));
    server.on("GET", "/picture.png", HttpReply::text(200, "png"));
    server.on("POST", "/moved", HttpReply::redirect("/picture.png"));
    server.on("GET", "/moved", HttpReply::redirect("/picture.png"));
    EXPECT_TRUE(transfer(HttpRequest::GET, server.url("/moved")).succeed); // follows redirects
    Result post = transfer(HttpRequest::POST, server.url("/moved"), "{}");
    EXPECT_EQ(post.code, 302); // ... and the POST after it still does not
    EXPECT_TRUE(transfer(HttpRequest::POST, server.url("/app/start"), "{\"a\":1}").succeed);
    Result get = transfer(HttpRequest::GET, server.url("/picture.png"));
    EXPECT_EQ(get.body, "png");
    const auto last = server.requests().back();
    EXPECT_EQ(last.method, "GET");
    EXPECT_EQ(last.body, "");
    EXPECT_EQ(last.header("Content-Type"), "");
    EXPECT_EQ(last.header("Content-Length"), "");
    EXPECT_EQ(server.connectionsAccepted(), 1u);
}

// A transfer that ends its connection (a cut or oversized body, a time-out, a server that closes)
// leaves the next request to open a new one, and that request is answered as usual.
TEST(HttpClientConnections, TheRequestAfterALostConnectionOpensANewOne) {
    struct Case {
        const char* name;
        HttpReply reply;
        long code;
        size_t connections;
        size_t asked; // times the server saw the request
    } cases[] = {
        {"a refusal keeps the connection", HttpReply::text(503, "busy"), 503, 1, 1},
        {"a 404 keeps the connection", HttpReply::text(404, "gone"), 404, 1, 1},
        {"a cut body", HttpReply::cut("0123456789", 4), 18, 2, 1},
        {"a body past the bound", HttpReply::text(200, std::string(5000, 'b')), HttpClient::kCodeTooLarge, 2, 1},
        {"a read time-out", HttpReply::delayed(3s), 28, 2, 1},
        {"a body ended by closing", HttpReply::unsized("all"), 200, 2, 1},
        // A kept connection that dies before any answer may only have gone stale, so libcurl
        // asks once more on a new connection; the second drop then fails the transfer.
        {"a dropped connection", HttpReply::dropped(), 52, 3, 2},
    };
    HttpClient* client = HttpClient::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server;
        server.on("GET", "/ok", HttpReply::text(200, "fine"));
        server.on("GET", "/case", c.reply);
        EXPECT_TRUE(transfer(HttpRequest::GET, server.url("/ok")).succeed);
        client->setMaxResponseSize(1000);
        client->setTimeoutForRead(1);
        Result r = transfer(HttpRequest::GET, server.url("/case"));
        client->setMaxResponseSize(HttpClient::kDefaultMaxResponseSize);
        client->setTimeoutForRead(60);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(server.requestCount(), 1 + c.asked);
        Result after = transfer(HttpRequest::GET, server.url("/ok"));
        EXPECT_TRUE(after.succeed);
        EXPECT_EQ(after.body, "fine");
        EXPECT_EQ(server.connectionsAccepted(), c.connections);
    }
}

// Run under ThreadSanitizer: setters on one thread, getters on another, transfers reading the
// options on the worker. Every value read is one that was set, never a torn or freed one.
TEST(HttpClientOptions, SettersRaceGettersAndTransfers) {
    HttpServer server;
    server.on("GET", "/ok", HttpReply::text(200, "fine"));
    HttpClient* client = HttpClient::getInstance();
    // Longer than any short-string buffer, so a copy reads the heap the setter frees.
    const std::string caFiles[] = {std::string(200, 'a'), std::string(300, 'b')};
    std::atomic<bool> stop{false};
    std::thread setter([&] {
        for (int i = 0; !stop; ++i) {
            client->setSSLVerification(caFiles[i % 2]);
            client->setTimeoutForConnect(45 + i % 2);
            client->setTimeoutForRead(60 + i % 2);
            client->setMaxResponseSize(HttpClient::kDefaultMaxResponseSize + i % 2);
        }
    });
    int wrongValues = 0;
    std::thread getter([&] {
        for (int i = 0; i < 20000; ++i) {
            const std::string caFile = client->getSSLVerification();
            // Before the setter's first round the options still hold their defaults.
            wrongValues += caFile != caFiles[0] && caFile != caFiles[1] && !caFile.empty();
            const int connect = client->getTimeoutForConnect(), read = client->getTimeoutForRead();
            const size_t size = client->getMaxResponseSize() - HttpClient::kDefaultMaxResponseSize;
            wrongValues += (connect != 45 && connect != 46) + (read != 60 && read != 61) + (size > 1);
        }
    });
    int answered = 0;
    for (int i = 0; i < 20; ++i)
        client->send(request(HttpRequest::GET, server.url("/ok"), "", [&](bool) { ++answered; }));
    EXPECT_TRUE(runMainLoopUntil([&] { return answered == 20; }));
    getter.join();
    stop = true;
    setter.join();
    EXPECT_EQ(wrongValues, 0);
    client->setSSLVerification("");
    client->setTimeoutForConnect(45);
    client->setTimeoutForRead(60);
    client->setMaxResponseSize(HttpClient::kDefaultMaxResponseSize);
}

} // namespace
