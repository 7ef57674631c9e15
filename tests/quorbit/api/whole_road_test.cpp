// The whole road of the banner, driven through the natives the way the SDK's Java half drives
// it: start, the batch, the pictures, the banner shown through QBStickeeShower, rotation, a
// click, and the uploads of what an earlier run left in the store.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/TrackManager.h"
#include "quorbit/Platform/AndroidLog.h"
#include "quorbit/Platform/jni/UserDefaultManager.h"
#include "tests/quorbit/support/SdkFixture.h"
#include "tests/quorbit/support/TrackerFile.h"

namespace {

using namespace quorbit;
using quorbit::testing::PromotionServer;
using quorbit::testing::SdkFixture;
using quorbit::testing::StickeeApp;
using quorbit::testing::stickeeAnswer;
using quorbit::testing::TrackerFile;
using testkit::HttpReply;
using testkit::JavaCall;
using testkit::JavaCallLog;
using testkit::JavaNatives;

class WholeRoad : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        for (const char* name : {"one", "two", "three"}) {
            const std::string picture = std::string(name) + ".png";
            server.addPicture(picture, std::string("strip of ") + name);
            apps.push_back({std::string("com.a.") + name, server.picture(picture),
                            std::string("market://details?id=com.a.") + name});
        }
        // The server's clock runs an hour ahead of the device's.
        server.answer("app/start", "stickee", stickeeAnswer(apps, kT0 + 3600, 30, 3, 10));
        std::vector<std::string> shows;
        for (int i = 0; i < 25; ++i)
            shows.push_back(TrackerFile::showValue("com.earlier" + std::to_string(i)));
        file().seed(0, 1, shows);
        file().seed(1, 1, {TrackerFile::clickValue("com.earlier.click1"), TrackerFile::clickValue("com.earlier.click2")});
    }

    TrackerFile file() const { return TrackerFile(dbPath()); }

    std::string java(const char* className, const char* method, const std::vector<testkit::JavaArg>& args = {}) {
        testkit::JavaOutcome outcome = JavaNatives::call(className, method, args);
        EXPECT_FALSE(outcome.threw()) << method << ": " << outcome.exception;
        return outcome.value.value_or("");
    }
    // The Java half's frame: nativeMainLoop.
    void frame() { java(kMorvi, "nativeMainLoop"); }
    void frameAfter(double seconds) {
        WallClock::advance(seconds);
        frame();
    }
    bool framesUntil(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::vector<int> eventCounts(const std::string& path) const {
        std::vector<int> out;
        for (const auto& request : server.requestsTo(path))
            out.push_back(PromotionServer::eventCount(request.body));
        return out;
    }
    JavaCall lastBanner() {
        auto calls = JavaCallLog::callsOf("QBStickeeShower", "setAppStickeeItemByList");
        return calls.empty() ? JavaCall{} : calls.back();
    }
    // Index of the first call at or after `from` of a method (with a first argument, when given).
    static long indexOf(const std::vector<JavaCall>& calls, std::size_t from, const std::string& className,
                        const std::string& method, const std::string& arg0 = "") {
        for (std::size_t i = from; i < calls.size(); ++i) {
            if (calls[i].className == className && calls[i].method == method && (arg0.empty() || calls[i].arg(0) == arg0))
                return static_cast<long>(i);
        }
        return -1;
    }
    void startBanner() {
        EXPECT_EQ(java(kMorvi, "start"), "true");
        java(kMorvi, "cacheStickee");
        java(kMorvi, "showStickee", {1});
    }

    std::vector<StickeeApp> apps;
};

TEST_F(WholeRoad, StartItemsPicturesBannerRotationClickAndUploads) {
    startBanner();
    // The earlier run's rows go first, in tens, shows before clicks; the batch and its pictures
    // arrive meanwhile.
    ASSERT_TRUE(framesUntil([&] {
        return file().rows().empty() && !TrackManager::getInstance()->isUploading() &&
               exists(pathOf("com_a_three_three.png"));
    }));
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{10, 10, 5}));
    EXPECT_EQ(eventCounts("app/click"), (std::vector<int>{2}));
    const auto starts = server.requestsTo("app/start", "stickee");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].body.find("\"first_start\":true"), std::string::npos);
    for (const char* name : {"one", "two", "three"}) {
        const std::string file = std::string("com_a_") + name + "_" + name + ".png";
        EXPECT_EQ(fileText(pathOf(file)), std::string("strip of ") + name) << file;
        EXPECT_FALSE(exists(pathOf(file + ".part")));
    }
    EXPECT_EQ(JavaCallLog::callsOf("QBStickeeShower", "setPosition").at(0).arg(0), "1");
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "show"), 0u) << "the pictures came after the first check";

    // The 1 s poll finds the first banner.
    frameAfter(1.0);
    JavaCall banner = lastBanner();
    EXPECT_EQ(banner.arg(0), "com.a.one");
    EXPECT_EQ(banner.arg(1), apps[0].stripURL);
    EXPECT_EQ(banner.arg(2), apps[0].storeURL);
    EXPECT_EQ(banner.arg(3), "true");
    EXPECT_EQ(banner.arg(4), "8");
    EXPECT_EQ(banner.arg(5), "0.5");
    EXPECT_EQ(banner.arg(6), pathOf("com_a_one_one.png"));
    EXPECT_EQ(banner.arg(7), "1");
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "show"), 1u);
    ASSERT_TRUE(framesUntil([&] { return server.count("app/show") == 4 && file().rows().empty(); }));
    const std::string showBody = server.requestsTo("app/show").back().body;
    EXPECT_EQ(PromotionServer::targets(showBody), (std::vector<std::string>{"com.a.one"}));
    rapidjson::Document show;
    show.Parse(showBody.c_str());
    EXPECT_EQ(show[0]["time"].GetDouble(), static_cast<double>(kT0 + 3600 + 1)) << "stamped on the server's clock";
    EXPECT_STREQ(show[0]["mode"].GetString(), "stickee");

    java(kBanner, "fireDisplay");
    ASSERT_TRUE(framesUntil([] { return JavaCallLog::count("MorviGameShowResponder", "didDisplayStickee") == 1; }));

    // Rotation: the next banner after the switch time.
    frame();
    frameAfter(9.0);
    EXPECT_EQ(lastBanner().arg(0), "com.a.one");
    frameAfter(1.0);
    EXPECT_EQ(lastBanner().arg(0), "com.a.two");
    EXPECT_EQ(lastBanner().arg(7), "2");

    // A click on the banner. The moment "app/click" is handed over is marked among the Java
    // calls, together with whether its row was stored by then.
    long clickSentAt = -1;
    std::size_t clickRowsThen = 0;
    AndroidLog::Sink previous = AndroidLog::setSink([&](int, const std::string&, const std::string& text) {
        if (text == "Click Request!\n" && clickSentAt < 0) {
            clickSentAt = static_cast<long>(JavaCallLog::calls().size());
            clickRowsThen = file().count(1, 0);
        }
    });
    const std::size_t before = JavaCallLog::calls().size();
    java(kBanner, "fireClick");
    frame();
    AndroidLog::setSink(previous);
    const auto calls = JavaCallLog::calls();
    const long window = indexOf(calls, before, "QBUserDefault", "setDoubleForKey", "AppMethod_com.a.two");
    const long next = indexOf(calls, before, "QBStickeeShower", "setAppStickeeItemByList", "com.a.three");
    const long store = indexOf(calls, before, "QBHelper", "openStoreURL", "com.a.two");
    const long told = indexOf(calls, before, "MorviGameShowResponder", "didClickStickee");
    ASSERT_GE(window, 0);
    EXPECT_LT(window, clickSentAt) << "the click window starts before the event is recorded";
    EXPECT_EQ(clickRowsThen, 1u) << "the event's row exists before it is sent";
    EXPECT_LT(clickSentAt, next) << "the next banner comes after the click event";
    EXPECT_LT(next, store) << "the next banner shows before the store page opens";
    EXPECT_LT(store, told) << "the host hears of the click last";
    EXPECT_EQ(calls[store].arg(1), apps[1].storeURL);
    EXPECT_EQ(UserDefaultManager::getInstance()->getDoubleForKey("AppMethod_com.a.two", 0.0),
              static_cast<double>(kT0 + 3600 + 11));
    ASSERT_TRUE(framesUntil([&] { return server.count("app/click") == 2 && file().rows().empty(); }));
    EXPECT_EQ(PromotionServer::targets(server.requestsTo("app/click").back().body),
              (std::vector<std::string>{"com.a.two"}));

    java(kMorvi, "hideStickee");
    frame();
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "hide"), 1u);
    EXPECT_EQ(JavaCallLog::count("MorviGameShowResponder", "didCloseStickee"), 0u) << "hiding tells the host nothing";
}

TEST_F(WholeRoad, ARefusedShowBatchEndsTheShowPhaseWhileTheClickPhaseStillRuns) {
    server.answer("app/show", "", {HttpReply::text(200, "{}"), HttpReply::text(200, "{\"err\":\"later\"}"),
                                   HttpReply::text(200, "{}")});
    startBanner();
    ASSERT_TRUE(framesUntil([&] { return server.count("app/click") == 1 && !TrackManager::getInstance()->isUploading(); }));
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{10, 10}));
    EXPECT_EQ(eventCounts("app/click"), (std::vector<int>{2}));
    EXPECT_EQ(file().count(0, 1), 15u);
    EXPECT_EQ(file().count(1, 0) + file().count(1, 1), 0u);
}

} // namespace
