#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorbit/Managers/Schedule.h"

namespace {

using quorbit::Schedule;

Schedule& schedule() { return *Schedule::getInstance(); }

struct DeltaCase {
    const char* name;
    float interval;
    std::vector<float> deltas;
    std::vector<int> firesPerUpdate;
};

TEST(Schedule, DeltaTable) {
    const DeltaCase cases[] = {
        {"first delta is never counted", 1.0f, {5.0f, 0.5f, 0.5f}, {0, 0, 1}},
        {"once per whole interval", 1.0f, {0.0f, 2.5f, 0.25f, 0.25f}, {0, 2, 0, 1}},
        {"exactly one interval", 30.0f, {1.0f, 29.5f, 0.5f, 30.0f}, {0, 0, 1, 1}},
        {"interval 0 fires once per update", 0.0f, {0.25f, 0.0f, 3.0f}, {0, 1, 1}},
        {"negative interval acts as 0", -1.0f, {0.0f, 0.5f, 0.5f}, {0, 1, 1}},
        {"huge delta does not spin", 1.0f, {0.0f, 1.0e9f}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        schedule().schedule([&] { ++fired; }, c.interval, "table");
        for (size_t i = 0; i < c.deltas.size(); ++i) {
            fired = 0;
            schedule().update(c.deltas[i]);
            if (c.firesPerUpdate[i] >= 0) {
                EXPECT_EQ(fired, c.firesPerUpdate[i]) << "update " << i;
            } else {
                EXPECT_GT(fired, 0) << "update " << i; // fires, and the update returns
            }
        }
        schedule().unschedule("table");
    }
}

TEST(Schedule, RetuningAKeyKeepsTheGatheredTime) {
    int oldRuns = 0;
    int newRuns = 0;
    schedule().schedule([&] { ++oldRuns; }, 1.0f, "poll");
    schedule().update(0.0f);
    schedule().update(0.5f);
    schedule().schedule([&] { ++newRuns; }, 10.0f, "poll");
    schedule().update(9.25f);
    EXPECT_EQ(newRuns, 0);
    schedule().update(0.25f); // 0.5 + 9.25 + 0.25 = 10 s since the count started
    EXPECT_EQ(newRuns, 1);
    EXPECT_EQ(oldRuns, 0);
    schedule().unschedule("poll");
}

TEST(Schedule, TimerThatReschedulesItselfFiresOnceInALongFrame) {
    int first = 0;
    int second = 0;
    schedule().schedule(
        [&] {
            ++first;
            schedule().unschedule("self");
            schedule().schedule([&] { ++second; }, 1.0f, "self");
        },
        1.0f, "self");
    schedule().update(0.0f);
    schedule().update(2.5f); // two whole intervals, but the first firing replaced the timer
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    schedule().update(1.0f); // the replacement's first update only starts its count
    EXPECT_EQ(second, 0);
    schedule().update(1.0f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    schedule().unschedule("self");
}

TEST(Schedule, TimerThatUnschedulesItselfStopsAndOutlivesItsCallback) {
    int runs = 0;
    std::string afterwards;
    schedule().schedule(
        [&runs, &afterwards, tag = std::string("still here")] {
            ++runs;
            schedule().unschedule("once");
            afterwards = tag; // the timer (and this callable) must still be alive
        },
        1.0f, "once");
    schedule().update(0.0f);
    schedule().update(3.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(afterwards, "still here");
    EXPECT_FALSE(schedule().isScheduled("once"));
    schedule().update(5.0f);
    EXPECT_EQ(runs, 1);
}

TEST(Schedule, TimersRunInOrderAndSurviveRemovalOfTheirSiblings) {
    std::vector<std::string> order;
    schedule().schedule(
        [&] {
            order.push_back("a");
            schedule().unschedule("b"); // the next one, before its turn
            schedule().unschedule("a");
        },
        0.0f, "a");
    schedule().schedule([&] { order.push_back("b"); }, 0.0f, "b");
    schedule().schedule([&] { order.push_back("c"); }, 0.0f, "c");
    schedule().update(0.0f);
    schedule().update(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    schedule().unschedule("c");
}

TEST(Schedule, TimerScheduledDuringAnUpdateIsReachedInTheSameUpdate) {
    int late = 0;
    bool added = false;
    schedule().schedule(
        [&] {
            if (added) return;
            added = true;
            schedule().schedule([&] { ++late; }, 1.0f, "late");
        },
        0.0f, "early");
    schedule().update(0.0f);
    schedule().update(0.0f); // "early" fires and appends "late", whose first update is this one
    schedule().update(1.0f);
    EXPECT_EQ(late, 1);
    schedule().unschedule("early");
    schedule().unschedule("late");
}

TEST(Schedule, UnscheduleOfAnUnknownKeyDoesNothingAndEmptyCallbacksStillCount) {
    schedule().unschedule("never scheduled");
    schedule().schedule(Schedule::Function(), 1.0f, "empty");
    schedule().update(0.0f);
    schedule().update(2.0f);
    EXPECT_TRUE(schedule().isScheduled("empty"));
    schedule().unschedule("empty");
    EXPECT_FALSE(schedule().isScheduled("empty"));
}

TEST(Schedule, PostedFunctionsRunOnceInOrderAndTheirOwnPostsWait) {
    std::vector<int> order;
    schedule().performFunctionInMainThread([&] {
        order.push_back(1);
        schedule().performFunctionInMainThread([&] { order.push_back(3); });
    });
    schedule().performFunctionInMainThread([&] { order.push_back(2); });
    schedule().update(0.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    schedule().update(0.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    schedule().update(0.0f);
    EXPECT_EQ(order.size(), 3u);
}

TEST(Schedule, TimersRunBeforePostedFunctions) {
    std::vector<std::string> order;
    schedule().schedule([&] { order.push_back("timer"); }, 0.0f, "first");
    schedule().update(0.0f);
    schedule().performFunctionInMainThread([&] { order.push_back("posted"); });
    schedule().update(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "posted"}));
    schedule().unschedule("first");
}

} // namespace
