// Pause and resume through the natives: a long enough absence starts the flows again; the time
// away never reaches the timers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/FrameClock.h"
#include "tests/quorbit/support/SdkFixture.h"

namespace {

using namespace quorbit;
using quorbit::testing::ScreenApp;
using quorbit::testing::screenAnswer;
using quorbit::testing::SdkFixture;
using quorbit::testing::StickeeApp;
using quorbit::testing::stickeeAnswer;
using testkit::JavaNatives;

class Lifecycle : public SdkFixture {
protected:
    void java(const char* method) {
        testkit::JavaOutcome outcome = JavaNatives::call(kMorvi, method);
        EXPECT_FALSE(outcome.threw()) << method << ": " << outcome.exception;
    }
    void settle() { loopUntil([] { return false; }, 20); }
};

TEST_F(Lifecycle, AnAbsenceOf7200SecondsStartsBothFlowsAgainAndOf7199DoesNot) {
    server.answer("app/start", "stickee", stickeeAnswer({}, kT0, 30, 2, 10));
    server.answer("app/start", "screen", screenAnswer({}, kT0, 30, 2));
    java("start");
    java("cacheInterstitial");
    java("cacheStickee");
    ASSERT_TRUE(loopUntil([&] { return server.count("app/start") == 2; }));
    settle();

    struct {
        double away;
        std::size_t startsAfter;
    } cases[] = {{7199.0, 2}, {7200.0, 4}, {1.0, 4}, {7201.0, 6}};
    for (const auto& c : cases) {
        java("nativeOnPause");
        WallClock::advance(c.away); // the device clock moves while the app is away
        java("nativeOnResume");
        java("nativeMainLoop");
        EXPECT_EQ(FrameClock::getDelta(), 0.0f) << "the time away never reaches the timers";
        settle();
        EXPECT_EQ(server.count("app/start"), c.startsAfter) << "away " << c.away << " s";
    }
    // Each flow restarts through its own start request.
    EXPECT_EQ(server.count("app/start", "screen"), 3u);
    EXPECT_EQ(server.count("app/start", "stickee"), 3u);
}

} // namespace
