#include <gtest/gtest.h>

#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/FrameClock.h"
#include "quorbit/Managers/Schedule.h"

namespace {

using quorbit::FrameClock;
using quorbit::WallClock;

class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override { FrameClock::reset(); }
    void TearDown() override {
        WallClock::useSystemClock();
        FrameClock::reset();
    }
};

TEST_F(FrameClockTest, MeasuresWallTimeBetweenCallsAndZeroAtFirst) {
    WallClock::set(1000, 750000);
    EXPECT_EQ(FrameClock::measure(), 0.0f);
    WallClock::set(1001, 250000);
    EXPECT_FLOAT_EQ(FrameClock::measure(), 0.5f);
    WallClock::advance(2.5);
    EXPECT_FLOAT_EQ(FrameClock::measure(), 2.5f);
    EXPECT_FLOAT_EQ(FrameClock::getDelta(), 2.5f);
}

TEST_F(FrameClockTest, ResumeGivesZeroOnceHoweverLongTheBackground) {
    WallClock::set(5000, 0);
    FrameClock::measure();
    FrameClock::markResume();
    WallClock::advance(7200.0);
    EXPECT_EQ(FrameClock::measure(), 0.0f);
    WallClock::advance(0.25);
    EXPECT_FLOAT_EQ(FrameClock::measure(), 0.25f);
}

TEST_F(FrameClockTest, ClockSetBackGivesZeroNeverANegativeDelta) {
    WallClock::set(5000, 0);
    FrameClock::measure();
    WallClock::set(4000, 0);
    EXPECT_EQ(FrameClock::measure(), 0.0f);
    WallClock::set(4001, 0);
    EXPECT_FLOAT_EQ(FrameClock::measure(), 1.0f);
}

TEST_F(FrameClockTest, FailedReadGivesZeroAndKeepsThePreviousTime) {
    WallClock::set(2000, 0);
    FrameClock::measure();
    WallClock::setFailing(true);
    WallClock::set(2003, 0);
    EXPECT_EQ(FrameClock::measure(), 0.0f);
    WallClock::setFailing(false);
    EXPECT_FLOAT_EQ(FrameClock::measure(), 3.0f);
}

TEST_F(FrameClockTest, TickHandsTheDeltaToTheTimers) {
    int fired = 0;
    quorbit::Schedule::getInstance()->schedule([&] { ++fired; }, 1.0f, "tick");
    WallClock::set(100, 0);
    FrameClock::tick(); // first frame: 0, and the timer's first update
    WallClock::set(101, 0);
    FrameClock::tick();
    EXPECT_EQ(fired, 1);
    quorbit::Schedule::getInstance()->unschedule("tick");
}

} // namespace
