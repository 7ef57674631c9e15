#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "quorbit/Base/Defines/RespondItemScreenStart.h"
#include "quorbit/Base/Defines/RespondItemStickeeCatch.h"
#include "quorbit/Base/Defines/RespondItemStickeeStart.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/Managers/WebManager.h"
#include "quorbit/network/HttpClient.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/MainLoop.h"
#include "tests/quorbit/support/Reports.h"
#include "tests/support/http_server/HttpServer.h"

namespace {

using namespace quorbit;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;
using quorbit::testing::runMainLoopUntil;
using testkit::HttpReply;
using testkit::HttpServer;
using namespace std::chrono_literals;

const char* const kScreenAnswer = R"({"time":1500000000,"method":30,"frame":3,"cache":2,"time_interval":120,"apps":[)"
                                  R"({"package":"com.a","store_url":"sa","screen_url":"http://h/a.png"},)"
                                  R"({"package":"com.c","store_url":"sc","screen_url":"http://h/c.png"}]})";
const char* const kStickeeAnswer =
    R"({"time":1500000000,"method":30,"cache":2,"stickee_time":10.5,"stickee_close":1,"time_interval":120,)"
    R"("apps":[{"package":"com.b","store_url":"sb","stickee_url":"http://h/b.png","stickee_frame":8,)"
    R"("stickee_speed":500}]})";

class WebManagerTest : public ::testing::Test {
protected:
    void SetUp() override { setQuorbitBaseURLForTesting(server.baseUrl() + "/"); }
    void TearDown() override { setQuorbitBaseURLForTesting(""); }

    // Runs `send` with a callback that keeps a copy of the answer made by `keep`; returns once the
    // callback ran.
    bool sendAndWait(const std::function<void(const WebManager::Callback&)>& send) {
        calls = 0;
        auto mainThread = std::this_thread::get_id();
        send([this, mainThread](const RespondItem& answer) {
            ++calls;
            success = answer.getSuccess();
            onMainThread = std::this_thread::get_id() == mainThread;
            if (auto* s = dynamic_cast<const RespondItemScreenStart*>(&answer)) screenStart = *s;
        });
        return runMainLoopUntil([this] { return calls > 0; });
    }

    HttpServer server;
    int calls = 0;
    bool success = false;
    bool onMainThread = false;
    RespondItemScreenStart screenStart;
};

TEST_F(WebManagerTest, EveryEndpointPostsItsRecordAndLogsItsAnswer) {
    server.on("POST", "/app/start", HttpReply::text(200, kScreenAnswer));
    server.on("POST", "/app/catch", HttpReply::text(200, kStickeeAnswer));
    server.on("POST", "/app/show", HttpReply::text(200, "{}"));
    server.on("POST", "/app/click", HttpReply::text(200, "{\"ok\":1}"));

    TracedItemScreenStart screenStart;
    screenStart.setDeviceId("dev");
    TracedItemStickeeStart stickeeStart;
    stickeeStart.setFirstStart(true);
    TracedItemScreenCatch screenCatch;
    screenCatch.setDeviceWidth(720);
    TracedItemStickeeCatch stickeeCatch;
    stickeeCatch.setCountry("us");
    TracedItemShowGroup shows;
    shows.setItems({TracedItemShowSingle()});
    TracedItemClickGroup clicks;

    WebManager* web = WebManager::getInstance();
    struct Case {
        const char* path;
        std::string body;
        std::function<void(const WebManager::Callback&)> send;
        std::vector<std::string> log; // request line, then answer line
    } cases[] = {
        {"/app/start",
         screenStart.serialize(),
         [&](const WebManager::Callback& cb) { web->sendScreenStartRequest(screenStart, cb); },
         {"Screen Start Request!\n", "Screen Start Respond!\nBundles:{\n\tcom.a\n\tcom.c\n}\nFrame:3\tCache:2\n"}},
        // A screen answer read as a banner answer: its items lack the banner's keys.
        {"/app/start",
         stickeeStart.serialize(),
         [&](const WebManager::Callback& cb) { web->sendStickeeStartRequest(stickeeStart, cb); },
         {"Stickee Start Request!\n"}},
        {"/app/catch",
         screenCatch.serialize(),
         [&](const WebManager::Callback& cb) { web->sendScreenCatchRequest(screenCatch, cb); },
         {"Screen Catch Request!\n"}},
        {"/app/catch",
         stickeeCatch.serialize(),
         [&](const WebManager::Callback& cb) { web->sendStickeeCatchRequest(stickeeCatch, cb); },
         {"Stickee Catch Request!\n",
          "Stickee Catch Respond!\nBundles:{\n\tcom.b\n}\nStickeeTime:10.500000\tStickeeClose:1\tCache:2\n"}},
        {"/app/show",
         shows.serialize(),
         [&](const WebManager::Callback& cb) { web->sendShowRequest(shows, cb); },
         {"Show Request!\n", "Show Respond 1!\n"}},
        {"/app/click",
         clicks.serialize(),
         [&](const WebManager::Callback& cb) { web->sendClickRequest(clicks, cb); },
         {"Click Request!\n", "Click Respond 1!\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.clearRequests();
        LogCapture log;
        ASSERT_TRUE(sendAndWait(c.send));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(onMainThread);
        ASSERT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(server.requests()[0].method, "POST");
        EXPECT_EQ(server.requests()[0].path, c.path);
        EXPECT_EQ(server.requests()[0].body, c.body);
        auto texts = log.texts();
        ASSERT_GE(texts.size(), 1u);
        EXPECT_EQ(texts.front(), c.log.front());
        if (c.log.size() > 1) {
            EXPECT_TRUE(success);
            EXPECT_EQ(texts.back(), c.log.back());
        }
    }
    EXPECT_EQ(this->screenStart.getApps().size(), 2u);
}

TEST_F(WebManagerTest, AnAnswerThatDoesNotDecodeIsReportedAndStillLogged) {
    server.on("POST", "/app/start", HttpReply::text(200, R"({"err":"maintenance"})"));
    LogCapture log;
    ASSERT_TRUE(sendAndWait([](const WebManager::Callback& cb) {
        WebManager::getInstance()->sendStickeeStartRequest(TracedItemStickeeStart(), cb);
    }));
    EXPECT_FALSE(success);
    EXPECT_EQ(errorReports(log), std::vector<std::string>{"Quorbit Error(6):(RespondItemStickeeStart)maintenance"});
    EXPECT_EQ(log.texts().back(),
              "Stickee Start Respond!\nBundles:{\n}\nStickeeTime:0.000000\tStickeeClose:0\tCache:0\n");
}

TEST_F(WebManagerTest, AnEmptyBatchIsLoggedAsAnEmptyBundleList) {
    server.on("POST", "/app/start",
              HttpReply::text(200, R"({"time":1,"method":0,"frame":1,"cache":0,"time_interval":0,"apps":[]})"));
    LogCapture log;
    ASSERT_TRUE(sendAndWait([](const WebManager::Callback& cb) {
        WebManager::getInstance()->sendScreenStartRequest(TracedItemScreenStart(), cb);
    }));
    EXPECT_TRUE(success);
    EXPECT_EQ(log.texts().back(), "Screen Start Respond!\nBundles:{\n}\nFrame:1\tCache:0\n");
}

TEST_F(WebManagerTest, AnEmptyShowAnswerIsAnAcceptance) {
    server.on("POST", "/app/show", HttpReply::text(200, ""));
    LogCapture log;
    ASSERT_TRUE(sendAndWait(
        [](const WebManager::Callback& cb) { WebManager::getInstance()->sendShowRequest(TracedItemShowGroup(), cb); }));
    EXPECT_TRUE(success);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Show Request!\n", "Show Respond 1!\n"}));
    EXPECT_EQ(server.requests()[0].body, "[]");
}

TEST_F(WebManagerTest, FailedTransfersAreReportedWithTheirCode) {
    server.on("POST", "/app/catch", HttpReply::text(500, R"({"apps":[]})"));
    server.on("POST", "/app/click", HttpReply::delayed(3s));
    struct Case {
        const char* name;
        std::function<void(const WebManager::Callback&)> send;
        std::string report;
    } cases[] = {
        {"500",
         [](const WebManager::Callback& cb) {
             WebManager::getInstance()->sendStickeeCatchRequest(TracedItemStickeeCatch(), cb);
         },
         "Quorbit Error(3):(Stickee Catch Request)Code: 500"},
        {"read time-out",
         [](const WebManager::Callback& cb) {
             WebManager::getInstance()->sendClickRequest(TracedItemClickGroup(), cb);
         },
         "Quorbit Error(3):(Click Request)Code: 28"},
        {"connection refused",
         [this](const WebManager::Callback& cb) {
             setQuorbitBaseURLForTesting("http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/");
             WebManager::getInstance()->sendScreenStartRequest(TracedItemScreenStart(), cb);
         },
         "Quorbit Error(3):(Screen Start Request)Code: 7"},
    };
    network::HttpClient::getInstance()->setTimeoutForRead(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ASSERT_TRUE(sendAndWait(c.send));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(success);
        EXPECT_EQ(errorReports(log), std::vector<std::string>{c.report});
        EXPECT_EQ(log.texts().size(), 2u); // the request line and the report; no answer line
    }
    network::HttpClient::getInstance()->setTimeoutForRead(60);
}

TEST(Constants, BaseUrlAndTimings) {
    EXPECT_EQ(kQuorbitBaseURL.rfind("http://", 0), 0u);
    EXPECT_EQ(kQuorbitBaseURL.substr(kQuorbitBaseURL.size() - 6), ":7777/");
    EXPECT_EQ(quorbitBaseURL(), kQuorbitBaseURL);
    EXPECT_EQ(kRestartInterval, 7200.0f);
    EXPECT_EQ(kStartRetryInterval, 30.0f);
    EXPECT_EQ(kCatchRetryInterval, 30.0f);
    EXPECT_EQ(kImageDownloadRetryInterval, 30.0f);
    EXPECT_EQ(kTrackingDataSendInterval, 60.0f);
    EXPECT_EQ(kTrackingDatasPerSending, 10);
    EXPECT_EQ(kErrorDataSendInterval, 1800.0f);
    EXPECT_EQ(kInterstitialViewTag, 2333);
    EXPECT_EQ(kStickeeViewTag, 2334);
}

} // namespace
