// A promotion server that answers garbage, stalls, or closes mid-body, at every endpoint and for
// pictures: the SDK keeps running, loses no tracked event, and tries again on its timers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "quorbit/Managers/AppManagerAux.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/network/HttpClient.h"
#include "tests/quorbit/support/SdkFixture.h"
#include "tests/quorbit/support/TrackerFile.h"

namespace {

using namespace quorbit;
using quorbit::testing::PromotionServer;
using quorbit::testing::SdkFixture;
using quorbit::testing::stickeeAnswer;
using quorbit::testing::TrackerFile;
using testkit::HttpReply;
using testkit::JavaCallLog;
using testkit::JavaNatives;

enum class Fault { Garbage, Stall, Cut };
enum class Endpoint { Start, Catch, Show, Click, Picture };

const char* name(Fault f) { return f == Fault::Garbage ? "Garbage" : f == Fault::Stall ? "Stall" : "Cut"; }
const char* name(Endpoint e) {
    switch (e) {
    case Endpoint::Start: return "Start";
    case Endpoint::Catch: return "Catch";
    case Endpoint::Show: return "Show";
    case Endpoint::Click: return "Click";
    case Endpoint::Picture: return "Picture";
    }
    return "";
}

// The faulty answer, then the good one for every later request.
std::vector<HttpReply> faultThenGood(Fault fault, const std::string& good, bool picture) {
    HttpReply bad;
    switch (fault) {
    case Fault::Garbage:
        // A picture cannot be told from other bytes, so its garbage is a body that does not decode.
        bad = picture ? HttpReply::text(200, "definitely not gzip") : HttpReply::text(200, "<html>\x01\xff{[", "text/html");
        if (picture) bad.headers.push_back({"Content-Encoding", "gzip"});
        break;
    case Fault::Stall:
        bad = HttpReply::delayed(std::chrono::milliseconds(2500), good); // beyond the 1 s transfer limit
        break;
    case Fault::Cut:
        bad = HttpReply::cut(good, good.size() / 2);
        break;
    }
    return {bad, HttpReply::text(200, good, picture ? "image/png" : "application/json")};
}

class BadServer : public SdkFixture, public ::testing::WithParamInterface<std::tuple<Endpoint, Fault>> {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        network::HttpClient::getInstance()->setTimeoutForRead(1);
        strip = std::string(2048, 's');
    }
    void java(const char* className, const char* method, const std::vector<testkit::JavaArg>& args = {}) {
        testkit::JavaOutcome outcome = JavaNatives::call(className, method, args);
        EXPECT_FALSE(outcome.threw()) << method << ": " << outcome.exception;
    }
    // One banner; with a switch time the banner is checked again, which shows a new batch.
    std::string answerWith(const std::string& package, double switchTime = 0) {
        return stickeeAnswer({{package, server.picture(package + ".png"), "market://details?id=" + package}}, kT0, 0,
                             1, switchTime);
    }
    // Waits for the timer of `key`, then lets `seconds` pass on it.
    void retryAfter(const char* key, double seconds) {
        ASSERT_TRUE(loopUntil([&] { return Schedule::getInstance()->isScheduled(key); }, 1000)) << key;
        tick(); // a new timer's first round only starts its count
        advance(seconds);
    }
    void startBanner() {
        java(kMorvi, "start");
        java(kMorvi, "cacheStickee");
        java(kMorvi, "showStickee", {0});
    }
    bool bannerShown(std::size_t times) {
        return loopUntil([&] {
            if (JavaCallLog::count("QBStickeeShower", "show") >= times) return true;
            advance(1.0); // the banner's poll
            return false;
        });
    }
    TrackerFile file() const { return TrackerFile(dbPath()); }
    // Every stored event's row: waiting (status 1) or being sent.
    std::size_t rows(int type) const { return file().count(type, 0) + file().count(type, 1); }

    std::string strip;
};

TEST_P(BadServer, TheSdkKeepsRunningKeepsItsEventsAndRetries) {
    const auto [endpoint, fault] = GetParam();
    const bool pictureFault = endpoint == Endpoint::Picture;
    server.pictureReplies("com.a.png", pictureFault ? faultThenGood(fault, strip, true)
                                                    : std::vector<HttpReply>{HttpReply::text(200, strip)});
    server.addPicture("com.b.png", strip);
    server.answer("app/start", "stickee",
                  endpoint == Endpoint::Start   ? faultThenGood(fault, answerWith("com.a"), false)
                  : endpoint == Endpoint::Catch ? std::vector<HttpReply>{HttpReply::text(200, answerWith("com.a", 5))}
                                                : std::vector<HttpReply>{HttpReply::text(200, answerWith("com.a"))});
    server.answer("app/catch", "stickee",
                  endpoint == Endpoint::Catch ? faultThenGood(fault, answerWith("com.b"), false)
                                              : std::vector<HttpReply>{HttpReply::text(200, answerWith("com.b"))});
    if (endpoint == Endpoint::Show) server.answer("app/show", "", faultThenGood(fault, "{}", false));
    if (endpoint == Endpoint::Click) server.answer("app/click", "", faultThenGood(fault, "{}", false));

    startBanner();
    switch (endpoint) {
    case Endpoint::Start:
        retryAfter("requestStickeeStart", 30.0);
        ASSERT_TRUE(loopUntil([] { return AppManagerAux::getInstance()->isStickeeStarted(); }));
        EXPECT_EQ(server.count("app/start", "stickee"), 2u);
        ASSERT_TRUE(bannerShown(1));
        break;
    case Endpoint::Picture:
        retryAfter("downloadStickeeImageRetry", 30.0);
        ASSERT_TRUE(loopUntil([&] { return exists(pathOf("com_a_com.a.png")); }));
        EXPECT_EQ(fileText(pathOf("com_a_com.a.png")), strip);
        EXPECT_EQ(server.pictureRequests("com.a.png"), 2u);
        ASSERT_TRUE(bannerShown(1));
        break;
    case Endpoint::Catch:
        // The one banner shown uses the batch up: the catch goes wrong, then comes good.
        ASSERT_TRUE(bannerShown(1));
        retryAfter("requestStickeeCatch", 30.0);
        ASSERT_TRUE(loopUntil([&] { return exists(pathOf("com_b_com.b.png")); }));
        ASSERT_TRUE(bannerShown(2));
        EXPECT_EQ(JavaCallLog::callsOf("QBStickeeShower", "setAppStickeeItemByList").back().arg(0), "com.b");
        EXPECT_GE(server.count("app/catch", "stickee"), 2u); // com.b uses its batch up in turn
        break;
    case Endpoint::Show:
        ASSERT_TRUE(bannerShown(1));
        ASSERT_TRUE(loopUntil([&] { return file().count(0, 1) == 1; })) << "the event waits for the next upload";
        advance(60.0);
        ASSERT_TRUE(loopUntil([&] { return rows(0) == 0; }));
        EXPECT_EQ(server.count("app/show"), 2u);
        EXPECT_EQ(PromotionServer::targets(server.requestsTo("app/show").back().body),
                  (std::vector<std::string>{"com.a"}));
        break;
    case Endpoint::Click:
        ASSERT_TRUE(bannerShown(1));
        java(kBanner, "fireClick");
        ASSERT_TRUE(loopUntil([&] { return file().count(1, 1) == 1; })) << "the event waits for the next upload";
        EXPECT_EQ(JavaCallLog::count("MorviGameShowResponder", "didClickStickee"), 1u);
        advance(60.0);
        ASSERT_TRUE(loopUntil([&] { return rows(1) == 0; }));
        EXPECT_EQ(server.count("app/click"), 2u);
        EXPECT_EQ(PromotionServer::targets(server.requestsTo("app/click").back().body),
                  (std::vector<std::string>{"com.a"}));
        break;
    }
    // Still running: every event recorded reached the server, and the main loop goes on.
    ASSERT_TRUE(loopUntil([&] { return rows(0) + rows(1) == 0; }));
    EXPECT_GE(server.count("app/show"), 1u);
    EXPECT_GT(JavaCallLog::count("MorviGameShowResponder", "didReciveError"), 0u) << "the fault was reported";
}

INSTANTIATE_TEST_SUITE_P(EveryEndpoint, BadServer,
                         ::testing::Combine(::testing::Values(Endpoint::Start, Endpoint::Catch, Endpoint::Show,
                                                              Endpoint::Click, Endpoint::Picture),
                                            ::testing::Values(Fault::Garbage, Fault::Stall, Fault::Cut)),
                         [](const auto& info) {
                             return std::string(name(std::get<0>(info.param))) + name(std::get<1>(info.param));
                         });

} // namespace
