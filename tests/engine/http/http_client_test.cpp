#include <atomic>

#include "tests/engine/http/HttpClientFixture.h"

namespace {

using engine::HttpRequest;
using testkit::HttpReply;
using namespace std::chrono_literals;

class HttpClientTest : public HttpClientFixture {};

TEST_F(HttpClientTest, OkResponseArrivesOnTheGameThreadWithItsRequest) {
    server_.on("GET", "/config/app.json", HttpReply::text(200, R"({"ver":"3"})", "application/json"));
    HttpRequest* request = send(server_.url("/config/app.json"), "version");
    ASSERT_TRUE(waitForDeliveries(1));
    const Delivered& d = delivered_[0];
    EXPECT_TRUE(d.succeeded);
    EXPECT_EQ(d.code, 200);
    EXPECT_EQ(d.body, R"({"ver":"3"})");
    EXPECT_STREQ(d.error.c_str(), "");
    EXPECT_EQ(d.request, request);
    EXPECT_EQ(d.url, server_.url("/config/app.json"));
    EXPECT_EQ(d.tag, "version");
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_EQ(request->getReferenceCount(), 1u); // the client gave its reference back
    request->release();
}

TEST_F(HttpClientTest, OutcomesOfTransfers) {
    struct Case {
        const char* what;
        std::string path;
        HttpReply reply;
        bool succeeded;
        long code;
        std::string body;
        const char* errorPart;
    };
    const Case cases[] = {
        {"not found keeps its body", "/missing.json", HttpReply::text(404, "no such file"), false, 404, "no such file",
         "HTTP status 404"},
        {"server error", "/boom", HttpReply::text(500, "down"), false, 500, "down", "HTTP status 500"},
        {"empty 200", "/empty", HttpReply::text(200, ""), true, 200, "", ""},
        {"cut body", "/cut", HttpReply::cut(std::string(2000, 'c'), 100), false, 200, std::string(100, 'c'), ""},
        {"dropped connection", "/drop", HttpReply::dropped(), false, 0, "", ""},
    };
    for (const Case& c : cases) server_.on("GET", c.path, c.reply);
    for (const Case& c : cases) send(server_.url(c.path), c.what)->release();
    ASSERT_TRUE(waitForDeliveries(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Delivered& d = delivered_[i];
        EXPECT_EQ(d.tag, c.what);
        EXPECT_EQ(d.succeeded, c.succeeded) << c.what;
        EXPECT_EQ(d.code, c.code) << c.what;
        EXPECT_EQ(d.body, c.body) << c.what;
        if (!c.succeeded) {
            EXPECT_FALSE(d.error.empty()) << c.what;
            EXPECT_NE(d.error.find(c.errorPart), std::string::npos) << c.what << ": " << d.error;
        }
    }
}

TEST_F(HttpClientTest, GetFollowsRedirectsPostDoesNot) {
    server_.on("GET", "/old", HttpReply::redirect("/new"));
    server_.on("POST", "/old", HttpReply::redirect("/new"));
    server_.on("GET", "/new", HttpReply::text(200, "moved"));
    send(server_.url("/old"), "get")->release();
    send(server_.url("/old"), "post", HttpRequest::Type::POST, "x=1")->release();
    ASSERT_TRUE(waitForDeliveries(2));
    EXPECT_TRUE(delivered_[0].succeeded);
    EXPECT_EQ(delivered_[0].body, "moved");
    EXPECT_EQ(delivered_[0].effectiveUrl, server_.url("/new"));
    EXPECT_EQ(delivered_[0].url, server_.url("/old")); // the request keeps the address it was sent to
    EXPECT_FALSE(delivered_[1].succeeded);
    EXPECT_EQ(delivered_[1].code, 302);
    EXPECT_EQ(server_.requestCount(), 3u);
}

TEST_F(HttpClientTest, RedirectToAnotherProtocolIsRefused) {
    server_.on("GET", "/evil", HttpReply::redirect("file:///etc/passwd"));
    server_.on("GET", "/ftp", HttpReply::redirect("ftp://127.0.0.1/x"));
    send(server_.url("/evil"))->release();
    send(server_.url("/ftp"))->release();
    ASSERT_TRUE(waitForDeliveries(2));
    for (const Delivered& d : delivered_) {
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(d.body.find("root:"), std::string::npos);
    }
}

TEST_F(HttpClientTest, ConnectionRefusedFails) {
    send("http://127.0.0.1:" + std::to_string(testkit::HttpServer::closedPort()) + "/x")->release();
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_FALSE(delivered_[0].succeeded);
    EXPECT_EQ(delivered_[0].code, 0);
    EXPECT_FALSE(delivered_[0].error.empty());
}

TEST_F(HttpClientTest, ServerSlowerThanTheReadTimeOutFails) {
    client_->setTimeoutForReadMs(300);
    server_.on("GET", "/slow", HttpReply::delayed(10s));
    send(server_.url("/slow"))->release();
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_FALSE(delivered_[0].succeeded);
    EXPECT_NE(delivered_[0].error.find("read time-out"), std::string::npos) << delivered_[0].error;
}

TEST_F(HttpClientTest, BodyLargerThanTheBoundFailsAndIsCut) {
    client_->setMaxBodySize(1000);
    server_.on("GET", "/sized", HttpReply::text(200, std::string(5000, 's')));
    server_.on("GET", "/unsized", HttpReply::unsized(std::string(100000, 'u')));
    server_.on("GET", "/exact", HttpReply::unsized(std::string(1000, 'e')));
    send(server_.url("/sized"))->release();
    send(server_.url("/unsized"))->release();
    send(server_.url("/exact"))->release();
    ASSERT_TRUE(waitForDeliveries(3));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(delivered_[i].succeeded) << i;
        EXPECT_LE(delivered_[i].body.size(), 1000u) << i;
        EXPECT_NE(delivered_[i].error.find("larger than 1000 bytes"), std::string::npos) << delivered_[i].error;
    }
    EXPECT_EQ(delivered_[1].body, std::string(1000, 'u')); // what fitted is kept
    EXPECT_TRUE(delivered_[2].succeeded);
    EXPECT_EQ(delivered_[2].body.size(), 1000u);
}

TEST_F(HttpClientTest, UnfitUrlsAreRefusedWithALogLineAndNeverFetched) {
    const std::string base = server_.url("");
    const std::string urls[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1/x",
        base + "/with space.json",
        base + "/line\nbreak",
        base + "/tab\there",
        base + std::string("/nul\0x", 6),
        base + "/del\x7F",
        "",
        "127.0.0.1/no-scheme",
    };
    for (const std::string& url : urls) send(url)->release();
    ASSERT_TRUE(waitForDeliveries(std::size(urls)));
    for (std::size_t i = 0; i < std::size(urls); ++i) {
        EXPECT_FALSE(delivered_[i].succeeded) << i;
        EXPECT_NE(delivered_[i].error.find("refused"), std::string::npos) << i;
    }
    EXPECT_TRUE(logged("HttpClient: refused URL with spaces or control characters"));
    EXPECT_TRUE(logged("HttpClient: refused URL that is neither http nor https: file:///etc/passwd"));
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(HttpClientTest, SchemeIsCaseInsensitiveAndHttpsIsAttempted) {
    client_->setTimeoutForConnectMs(500); // the failed handshake counts as connecting
    server_.on("GET", "/a", HttpReply::text(200, "a"));
    send("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/a")->release();
    // The loopback server speaks plain HTTP: a TLS handshake against it must fail, not fall back.
    send("https://127.0.0.1:" + std::to_string(server_.port()) + "/a")->release();
    ASSERT_TRUE(waitForDeliveries(2));
    EXPECT_TRUE(delivered_[0].succeeded);
    EXPECT_FALSE(delivered_[1].succeeded);
    EXPECT_EQ(delivered_[1].body, "");
}

TEST_F(HttpClientTest, PostCarriesItsBodyAndHeaders) {
    server_.onRequest("POST", "/app/start", [](const testkit::HttpRequestRecord& r) {
        return HttpReply::text(200, "got " + r.body);
    });
    auto* request = new HttpRequest();
    request->setUrl(server_.url("/app/start"));
    request->setRequestType(HttpRequest::Type::POST);
    request->setHeaders({"Content-Type: application/json"});
    std::string body = R"({"id":1})";
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* response) {
        Delivered d;
        d.body = response->getResponseDataString();
        delivered_.push_back(d);
    });
    client_->send(request);
    request->release();
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_EQ(delivered_[0].body, R"(got {"id":1})");
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests()[0].header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, ResponsesComeInTheOrderTheTransfersFinished) {
    server_.on("GET", "/slow", HttpReply::delayed(300ms, "slow"));
    server_.on("GET", "/fast", HttpReply::text(200, "fast"));
    send(server_.url("/slow"), "1")->release();
    send(server_.url("/fast"), "2")->release();
    send(server_.url("/fast"), "3")->release();
    // Nothing is delivered between frames: all three wait for the next one, in finishing order.
    ASSERT_TRUE(server_.waitForRequests(3));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(delivered_.empty());
    ASSERT_TRUE(waitForDeliveries(3));
    EXPECT_EQ(delivered_[0].tag, "1");
    EXPECT_EQ(delivered_[1].tag, "2");
    EXPECT_EQ(delivered_[2].tag, "3");
}

TEST_F(HttpClientTest, RequestsFromOtherThreadsAreAnsweredOnTheGameThread) {
    server_.on("GET", "/img.png", HttpReply::text(200, "png", "image/png"));
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < 5; ++i) {
                auto* request = new HttpRequest();
                request->setUrl(server_.url("/img.png"));
                request->setTag(std::to_string(t));
                request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* response) {
                    Delivered d;
                    d.thread = std::this_thread::get_id();
                    d.succeeded = response->isSucceed();
                    delivered_.push_back(d);
                });
                client_->send(request);
                request->release();
            }
        });
    for (auto& sender : senders) sender.join();
    ASSERT_TRUE(waitForDeliveries(15));
    for (const Delivered& d : delivered_) {
        EXPECT_TRUE(d.succeeded);
        EXPECT_EQ(d.thread, std::this_thread::get_id());
    }
}

TEST_F(HttpClientTest, NoCallbackAfterShutdownForTransfersInFlight) {
    server_.on("GET", "/slow", HttpReply::delayed(30s));
    HttpRequest* request = send(server_.url("/slow"));
    send(server_.url("/slow"))->release(); // still queued behind the first
    ASSERT_TRUE(server_.waitForRequests(1));
    engine::HttpClient::destroyInstance(); // cancels the running transfer
    pumpFrames(30);
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

TEST_F(HttpClientTest, NoCallbackAfterShutdownForResponsesAlreadyHandedOver) {
    server_.on("GET", "/fast", HttpReply::text(200, "fast"));
    HttpRequest* request = send(server_.url("/fast"));
    ASSERT_TRUE(server_.waitForRequests(1));
    std::this_thread::sleep_for(200ms); // the response now waits for the next frame
    engine::HttpClient::destroyInstance();
    pumpFrames(5);
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();

    // A fresh client works again.
    client_ = engine::HttpClient::getInstance();
    send(server_.url("/fast"))->release();
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_TRUE(delivered_[0].succeeded);
}

TEST_F(HttpClientTest, ResponseDroppedByADirectorResetStillGivesItsRequestBack) {
    server_.on("GET", "/fast", HttpReply::text(200, "fast"));
    HttpRequest* request = send(server_.url("/fast"));
    ASSERT_TRUE(server_.waitForRequests(1));
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    for (int i = 0; i < 500 && scheduler->pendingFunctionCount() == 0; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(scheduler->pendingFunctionCount(), 1u);
    engine::Director::getInstance()->reset(); // drops the hand-over unrun
    pumpFrames(2);
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

TEST_F(HttpClientTest, CallbackMayShutTheClientDown) {
    server_.on("GET", "/a", HttpReply::text(200, "a"));
    std::atomic<int> calls{0};
    for (int i = 0; i < 2; ++i) {
        auto* request = new HttpRequest();
        request->setUrl(server_.url("/a"));
        request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse*) {
            ++calls;
            engine::HttpClient::destroyInstance();
        });
        client_->send(request);
        request->release();
    }
    ASSERT_TRUE(server_.waitForRequests(2));
    std::this_thread::sleep_for(200ms);
    pumpFrames(3);
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(HttpClientTest, SettingsKeepWhatWasSet) {
    client_->setTimeoutForConnect(7);
    client_->setTimeoutForRead(9);
    client_->setMaxBodySize(1234);
    EXPECT_EQ(client_->getTimeoutForConnect(), 7);
    EXPECT_EQ(client_->getTimeoutForReadMs(), 9000);
    EXPECT_EQ(client_->getMaxBodySize(), 1234u);
}

} // namespace
