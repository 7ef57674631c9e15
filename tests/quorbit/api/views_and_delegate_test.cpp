// The banner and interstitial views, the banner natives, the Android delegate and the public API
// when Java threads call it while the SDK main thread works.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/MorviGameShow.h"
#include "quorbit/MorviGameShowDelegate.h"
#include "quorbit/Platform/ScreenShower.h"
#include "quorbit/Platform/StickeeShower.h"
#include "quorbit/Platform/jni/AndroidDelegate.h"
#include "tests/quorbit/support/SdkFixture.h"

extern "C" JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_nativeSetContext(JNIEnv*, jclass,
                                                                                          jobject);

namespace {

using namespace quorbit;
using quorbit::testing::ScreenApp;
using quorbit::testing::screenAnswer;
using quorbit::testing::SdkFixture;
using quorbit::testing::StickeeApp;
using quorbit::testing::stickeeAnswer;
using testkit::JavaArg;
using testkit::JavaCallLog;
using testkit::JavaNatives;

class Views : public SdkFixture {
protected:
    std::string java(const char* className, const char* method, const std::vector<JavaArg>& args = {}) {
        testkit::JavaOutcome outcome = JavaNatives::call(className, method, args);
        EXPECT_FALSE(outcome.threw()) << method << ": " << outcome.exception;
        return outcome.value.value_or("");
    }
    void settle() { loopUntil([] { return false; }, 20); }

    // The interstitial flow started with two apps whose pictures are on disk.
    void cacheTwoInterstitials() {
        std::vector<ScreenApp> apps;
        for (const char* name : {"a", "b"}) {
            server.addPicture(std::string(name) + ".png", name);
            apps.push_back({std::string("com.") + name, server.picture(std::string(name) + ".png"),
                            std::string("market://details?id=com.") + name});
        }
        server.answer("app/start", "screen", screenAnswer(apps, kT0, 30, 2));
        java(kMorvi, "cacheInterstitial");
        ASSERT_TRUE(loopUntil([&] { return exists(pathOf("com_b_b.png")); }));
    }
};

TEST_F(Views, ABannerEventRebuildsTheItemFromItsEightValues) {
    AppStickeeItem clicked;
    int calls = 0;
    StickeeShower::getInstance()->setDidClickAppCallback([&](const AppStickeeItem& item) {
        clicked = item;
        ++calls;
    });
    java(kBanner, "onClick", {std::string("com.p"), std::string("http://h/strip.png"), nullptr, true, 8, 0.5f,
                              std::string("/ignored/path.png"), 2});
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(clicked.getPackage(), "com.p");
    EXPECT_EQ(clicked.getScreenURL(), "http://h/strip.png");
    EXPECT_EQ(clicked.getStoreURL(), "");
    EXPECT_TRUE(clicked.getShowClose());
    EXPECT_EQ(clicked.getStickeeFrames(), 8u);
    EXPECT_EQ(clicked.getStickeeSpeed(), 0.5f);
    EXPECT_EQ(clicked.getTag(), 2u);

    // Events without a callback are dropped.
    java(kBanner, "onDisplay", {std::string("com.p"), nullptr, nullptr, false, 0, 0.0f, nullptr, 0});
    java(kBanner, "onClose", {std::string("com.p"), nullptr, nullptr, false, 0, 0.0f, nullptr, 0});
    EXPECT_EQ(calls, 1);
}

TEST_F(Views, TheBannerViewHandsItsItemAndCommandsToJava) {
    StickeeShower* view = StickeeShower::getInstance();
    view->setAppStickeeItem(AppStickeeItem());
    view->show();
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "show"), 0u) << "nothing to show for the null item";
    view->hide();
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "hide"), 1u);

    AppStickeeItem item;
    item.setPackage("com.x");
    item.setScreenURL("http://h/x.png"); // not on disk
    item.setStoreURL("market://x");
    item.setStickeeFrames(4);
    item.setStickeeSpeed(0.25f);
    item.setTag(3);
    view->setAppStickeeItem(item);
    view->show();
    view->setPosition(static_cast<StickeeShower::Position>(7));
    auto set = JavaCallLog::callsOf("QBStickeeShower", "setAppStickeeItemByList");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1].arg(0), "com.x");
    EXPECT_EQ(set[1].arg(3), "false");
    EXPECT_EQ(set[1].arg(5), "0.25");
    EXPECT_EQ(set[1].arg(6), "") << "no local image until the strip is downloaded";
    EXPECT_EQ(set[1].arg(7), "3");
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "show"), 1u);
    EXPECT_EQ(JavaCallLog::callsOf("QBStickeeShower", "setPosition").at(0).arg(0), "7");
    EXPECT_EQ(view->getPosition(), 7);

    // Without the Java class the item still changes.
    JavaCallLog::hideClass(kBanner);
    AppStickeeItem other = item;
    other.setPackage("com.other");
    view->setAppStickeeItem(other);
    view->show();
    EXPECT_EQ(view->getAppStickeeItem().getPackage(), "com.other");
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "setAppStickeeItemByList"), 2u);
}

TEST_F(Views, OnAndroidAnInterstitialIsOfferedButNeverShown) {
    EXPECT_EQ(java(kMorvi, "hasInterstitial"), "false") << "before any start";
    java(kMorvi, "start");
    cacheTwoInterstitials();
    EXPECT_EQ(java(kMorvi, "hasInterstitial"), "true");
    java(kMorvi, "showInterstitial");
    settle();
    EXPECT_EQ(java(kMorvi, "hasInterstitial"), "true") << "the same item stays on offer";
    EXPECT_EQ(ScreenShower::getInstance()->getAppScreenItem().getPackage(), "com.a");
    EXPECT_EQ(server.count("app/show"), 0u) << "nothing was shown, so nothing is recorded";
    EXPECT_EQ(JavaCallLog::callsOf("MorviGameShowResponder").size(), 0u) << "the host hears nothing";
}

TEST_F(Views, TheAndroidDelegateForwardsEveryReportToTheResponder) {
    AndroidDelegate* delegate = AndroidDelegate::getInstance();
    EXPECT_TRUE(delegate->shouldDisplayInterstitial());
    JavaCallLog::setBooleanResult("MorviGameShowResponder", "shouldDisplayInterstitial", false);
    EXPECT_FALSE(delegate->shouldDisplayInterstitial());
    delegate->didDisplayInterstitial();
    delegate->didCloseInterstitial();
    delegate->didClickInterstitial();
    delegate->didDisplayStickee();
    delegate->didCloseStickee();
    delegate->didClickStickee();
    delegate->didReciveError("QBError_NetworkError", "Show Request", "Code: 500");
    std::vector<std::string> methods;
    for (const auto& call : JavaCallLog::callsOf("MorviGameShowResponder"))
        methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"shouldDisplayInterstitial", "shouldDisplayInterstitial",
                                                 "didDisplayInterstitial", "didCloseInterstitial",
                                                 "didClickInterstitial", "didDisplayStickee", "didCloseStickee",
                                                 "didClickStickee", "didReciveError"}));
    auto error = JavaCallLog::callsOf("MorviGameShowResponder", "didReciveError").at(0);
    EXPECT_EQ(error.arg(0), "QBError_NetworkError");
    EXPECT_EQ(error.arg(1), "Show Request");
    EXPECT_EQ(error.arg(2), "Code: 500");

    JavaCallLog::hideClass(AndroidDelegate::kJavaClass);
    EXPECT_FALSE(delegate->shouldDisplayInterstitial()) << "without the responder";
    delegate->didClickStickee();
}

TEST_F(Views, ErrorsReachTheResponderOnTheMainLoopOnceStarted) {
    Error::handleError(Error::NetworkError, "before", "start");
    settle();
    EXPECT_EQ(JavaCallLog::count("MorviGameShowResponder", "didReciveError"), 0u);
    EXPECT_EQ(java(kMorvi, "start"), "true");
    Error::handleError(Error::DatabaseError, "Insert", "Error");
    EXPECT_EQ(JavaCallLog::count("MorviGameShowResponder", "didReciveError"), 0u) << "only on the main loop";
    java(kMorvi, "nativeMainLoop");
    auto calls = JavaCallLog::callsOf("MorviGameShowResponder", "didReciveError");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(0), "QBError_DatabaseError");
    EXPECT_EQ(calls[0].arg(1), "Insert");
}

TEST_F(Views, AUserCloseStopsTheBannerAndThenTellsTheHost) {
    server.addPicture("a.png", "a");
    server.answer("app/start", "stickee",
                  stickeeAnswer({{"com.a", server.picture("a.png"), "market://a"}}, kT0, 30, 1, 0));
    server.answer("app/catch", "stickee", stickeeAnswer({}, kT0, 30, 1, 0)); // the one banner used the batch up
    java(kMorvi, "start");
    java(kMorvi, "cacheStickee");
    java(kMorvi, "showStickee", {0});
    ASSERT_TRUE(loopUntil([&] { return exists(pathOf("com_a_a.png")); }));
    advance(1.0);
    ASSERT_EQ(JavaCallLog::count("QBStickeeShower", "show"), 1u);
    const std::size_t before = JavaCallLog::calls().size();
    java(kBanner, "fireClose");
    settle();
    const auto calls = JavaCallLog::calls();
    std::vector<std::string> after;
    for (std::size_t i = before; i < calls.size(); ++i)
        if (calls[i].className != "QBHelper" && calls[i].className != "QBUserDefault")
            after.push_back(calls[i].className + "." + calls[i].method);
    EXPECT_EQ(after, (std::vector<std::string>{"QBStickeeShower.hide", "MorviGameShowResponder.didCloseStickee"}));
    advance(30.0);
    EXPECT_EQ(JavaCallLog::count("QBStickeeShower", "show"), 1u) << "no banner after a close";
}

// A delegate that records its error reports; one can hold the main thread inside its report.
class RecordingDelegate : public MorviGameShowDelegate {
public:
    void didDisplayInterstitial() override {}
    void didCloseInterstitial() override {}
    void didClickInterstitial() override {}
    void didDisplayStickee() override {}
    void didCloseStickee() override {}
    void didClickStickee() override {}
    void didReciveError(const std::string&, const std::string& event, const std::string&) override {
        events.push_back(event);
        if (!hold) return;
        entered = true;
        for (int i = 0; i < 500 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        replacedDuringCall = replaced.load();
    }
    std::vector<std::string> events;
    bool hold = false;
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
    std::atomic<bool> replaced{false};
    bool replacedDuringCall = false;
};

TEST_F(Views, StartingAgainWaitsForAReportInProgressThenReportsToTheNewDelegateOnly) {
    RecordingDelegate first;
    RecordingDelegate second;
    first.hold = true;
    MorviGameShow::startWithDelegate(&first);
    Error::handleError(Error::Undefine, "one", "r");
    std::thread other([&] {
        for (int i = 0; i < 1000 && !first.entered; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            first.released = true;
        });
        MorviGameShow::startWithDelegate(&second); // waits while the first delegate reports
        first.replaced = true;
        release.join();
    });
    tick(); // the report runs here, on the main thread
    other.join();
    EXPECT_TRUE(first.entered);
    EXPECT_FALSE(first.replacedDuringCall) << "the delegate was replaced while the main thread was calling it";
    Error::handleError(Error::Undefine, "two", "r");
    tick();
    EXPECT_EQ(first.events, (std::vector<std::string>{"one"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"two"}));
}

TEST_F(Views, TheContextNativeKeepsTheContextsClassLoader) {
    jobject context = testkit::JavaVm::instance().newContext();
    Java_com_taldo_morvigameshow_MorviGameShow_nativeSetContext(env, nullptr, context);
    env->DeleteGlobalRef(context);
    EXPECT_EQ(java(kMorvi, "hasInterstitial"), "false");
    AndroidDelegate::getInstance()->didClickStickee(); // found through the kept loader
    EXPECT_EQ(JavaCallLog::count("MorviGameShowResponder", "didClickStickee"), 1u);
}

// Java threads enter the SDK while its main thread works: start replaced on several threads
// while the main thread reports errors to the delegate; hasInterstitial and banner clicks while
// the flows change.
TEST_F(Views, JavaThreadsMeetTheMainThread) {
    cacheTwoInterstitials();
    server.addPicture("s.png", "s");
    server.answer("app/start", "stickee",
                  stickeeAnswer({{"com.s", server.picture("s.png"), "market://s"}}, kT0, 0, 1, 1));
    java(kMorvi, "start");
    java(kMorvi, "cacheStickee");
    java(kMorvi, "showStickee", {0});
    ASSERT_TRUE(loopUntil([&] { return exists(pathOf("com_s_s.png")); }));
    advance(1.0);
    ASSERT_GE(JavaCallLog::count("QBStickeeShower", "show"), 1u);

    std::atomic<bool> done{false};
    std::string failure;
    std::thread java([&] {
        failure += JavaNatives::callOnThreads(3, 30, kMorvi, "start");
        failure += JavaNatives::callOnThreads(3, 30, kMorvi, "hasInterstitial");
        failure += JavaNatives::callOnThreads(2, 5, kBanner, "fireClick");
        failure += JavaNatives::callOnThreads(2, 5, kMorvi, "showInterstitial");
        done = true;
    });
    for (int i = 0; i < 4000 && !done; ++i) {
        Error::handleError(Error::Undefine, "main", "loop");
        advance(0.25);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    java.join();
    EXPECT_EQ(failure, "");
    ASSERT_TRUE(loopUntil([&] { return server.count("app/click") == 10; }));
    EXPECT_EQ(JavaCallLog::count("MorviGameShowResponder", "didClickStickee"), 10u);
    EXPECT_GT(JavaCallLog::count("MorviGameShowResponder", "didReciveError"), 0u);
}

} // namespace
