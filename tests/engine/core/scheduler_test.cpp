// Timer and update timing with the fixed 1/60 s step: when a one-shot and a repeating timer
// first fire, that re-scheduling keeps the timer, that a sub-frame interval fires once a frame,
// updates by priority, unscheduling from inside callbacks, any ref-counted target, and the
// thread-safe hand-over.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scheduler.h"

namespace {

using engine::Scheduler;

constexpr float kDt = 1.0f / 60;

struct Target : engine::Ref {
    static inline int alive = 0;
    Target() { ++alive; }
    ~Target() override { --alive; }
};

// Frame numbers (1-based) on which a callback ran.
struct FireLog {
    std::vector<int> frames;
    int frame = 0;
};

void run(Scheduler& s, FireLog& log, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++log.frame;
        s.update(kDt);
    }
}

TEST(SchedulerTiming, FirstFiringFrames) {
    const struct {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expected;  // frames it fires on within 40 frames
    } cases[] = {
        {"once, delay 0: next frame", 0, 0, 0, {1}},
        {"once, delay 0.2 s: frame 12", 0, 0, 0.2f, {12}},
        {"every 0.1 s: first after one interval", 0.1f, Scheduler::REPEAT_FOREVER, 0, {6, 12, 18, 24, 30, 36}},
        {"every 0.5 s", 0.5f, Scheduler::REPEAT_FOREVER, 0, {30}},
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, {}},
        {"0.1 s, repeat 2: three times", 0.1f, 2, 0, {6, 12, 18}},
        {"0.1 s after a 0.05 s delay", 0.1f, 1, 0.05f, {3, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        Target* t = new Target();
        FireLog log;
        s.schedule([&](float) { log.frames.push_back(log.frame); }, t, c.interval, c.repeat, c.delay, false, "k");
        run(s, log, 40);
        if (std::string(c.name) == "every frame") {
            EXPECT_EQ(log.frames.size(), 40u);
            EXPECT_EQ(log.frames.front(), 1);
        } else {
            EXPECT_EQ(log.frames, c.expected);
        }
        s.unscheduleAllForTarget(t);
        t->release();
    }
}

// A device's measured frame time may come out a hair short of the nominal step: a timer still
// fires on the frame where the counted time reaches its interval or delay within the tolerance.
TEST(SchedulerTiming, FramesAHairShortStillFireOnTheCountedFrame) {
    const struct {
        const char* name;
        float dt;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expected;  // within 40 frames
    } cases[] = {
        {"every 0.1 s", 0.0166666f, 0.1f, Scheduler::REPEAT_FOREVER, 0, {6, 12, 18, 24, 30, 36}},
        {"once after 0.2 s", 0.0166666f, 0, 0, 0.2f, {12}},
        {"every 0.5 s at 30 frames a second", 0.0333333f, 0.5f, Scheduler::REPEAT_FOREVER, 0, {15, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        Target* t = new Target();
        FireLog log;
        s.schedule([&](float) { log.frames.push_back(log.frame); }, t, c.interval, c.repeat, c.delay, false, "k");
        for (int i = 0; i < 40; ++i) {
            ++log.frame;
            s.update(c.dt);
        }
        EXPECT_EQ(log.frames, c.expected);
        s.unscheduleAllForTarget(t);
        t->release();
    }
}

TEST(SchedulerTiming, ATimerScheduledDuringAFrameStartsCountingNextFrame) {
    Scheduler s;
    Target* t = new Target();
    FireLog log;
    s.schedule(
        [&](float) {
            s.schedule([&](float) { log.frames.push_back(log.frame); }, t, 0, 0, 0, false, "inner");
        },
        t, 0, 0, 0, false, "outer");
    run(s, log, 3);
    EXPECT_EQ(log.frames, (std::vector<int>{2}));
    t->release();
}

TEST(SchedulerTiming, SubFrameIntervalFiresOncePerFrame) {
    Scheduler s;
    Target* t = new Target();
    int calls = 0;
    s.schedule([&](float) { ++calls; }, t, 0.001f, false, "fast");
    FireLog log;
    run(s, log, 10);
    EXPECT_EQ(calls, 10);
    // A long frame does not cause a burst either.
    s.update(1.0f);
    EXPECT_EQ(calls, 11);
    s.unscheduleAllForTarget(t);
    t->release();
}

TEST(SchedulerTiming, ReschedulingAPendingTimerKeepsItsTimeAndOnlyChangesTheInterval) {
    Scheduler s;
    Target* t = new Target();
    FireLog log;
    s.schedule([&](float) { log.frames.push_back(log.frame); }, t, 0.5f, false, "k");
    run(s, log, 20);
    s.schedule([&](float) { log.frames.push_back(-1); }, t, 0.5f, false, "k");  // again: no reset
    EXPECT_EQ(s.timerCount(), 1u);
    run(s, log, 10);
    EXPECT_EQ(log.frames, (std::vector<int>{30}));
    s.schedule([](float) {}, t, 0.25f, false, "k");  // a new interval from here on
    run(s, log, 15);
    EXPECT_EQ(log.frames, (std::vector<int>{30, 45}));
    s.unscheduleAllForTarget(t);
    t->release();
}

TEST(SchedulerCallbacks, ATimerMayUnscheduleItselfAndItsSiblings) {
    Scheduler s;
    Target* t = new Target();
    std::vector<std::string> calls;
    s.schedule([&](float) { calls.push_back("a"); s.unschedule("a", t); s.unschedule("b", t); }, t, 0, false, "a");
    s.schedule([&](float) { calls.push_back("b"); }, t, 0, false, "b");
    s.schedule([&](float) { calls.push_back("c"); }, t, 0, false, "c");
    s.update(kDt);
    s.update(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "c"}));
    s.unscheduleAllForTarget(t);
    t->release();
}

TEST(SchedulerCallbacks, EachCallHoldsItsTargetSoItMayReleaseItself) {
    Scheduler s;
    Target* t = new Target();
    bool ranAfter = false;
    s.schedule(
        [&](float) {
            s.unscheduleAllForTarget(t);
            t->release();  // the last outside reference
            ranAfter = Target::alive == 1;  // still alive for the rest of the call
        },
        t, 0, false, "self");
    s.update(kDt);
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(Target::alive, 0);
}

TEST(SchedulerCallbacks, AOneShotMayScheduleItsOwnKeyAgain) {
    Scheduler s;
    Target* t = new Target();
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) s.schedule(again, t, 0, 0, 0, false, "again");
    };
    s.schedule(again, t, 0, 0, 0, false, "again");
    for (int i = 0; i < 5; ++i) s.update(kDt);
    EXPECT_EQ(calls, 3);
    t->release();
}

TEST(SchedulerUpdates, RunByPriorityThenRegistrationOrder) {
    Scheduler s;
    Target a, b, c, d;
    std::vector<std::string> order;
    s.scheduleUpdate(&a, 0, false, [&](float) { order.push_back("a0"); });
    s.scheduleUpdate(&b, -5, false, [&](float) { order.push_back("b-5"); });
    s.scheduleUpdate(&c, 0, false, [&](float) { order.push_back("c0"); });
    s.scheduleUpdate(&d, 3, false, [&](float) { order.push_back("d3"); });
    s.update(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"b-5", "a0", "c0", "d3"}));
    s.unscheduleAll();
}

TEST(SchedulerUpdates, AddedDuringAPassRunNextFrameRemovedOnesStopAtOnce) {
    Scheduler s;
    Target a, b, c;
    std::vector<std::string> order;
    s.scheduleUpdate(&a, 0, false, [&](float) {
        order.push_back("a");
        s.unscheduleUpdate(&b);
        if (!s.isUpdateScheduled(&c)) s.scheduleUpdate(&c, -10, false, [&](float) { order.push_back("c"); });
    });
    s.scheduleUpdate(&b, 1, false, [&](float) { order.push_back("b"); });
    s.update(kDt);
    s.update(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "a"}));
    s.unscheduleAll();
}

// Many removals between frames (enough to compact the lists early): what is left runs in its
// order, the counts are right, a removed entry's callback (and what it captured) goes at once,
// and a removed key can be scheduled again.
TEST(SchedulerRemoval, ManyRemovalsBetweenFramesKeepTheRestInOrderAndDropCallbacksAtOnce) {
    Scheduler s;
    constexpr int kTargets = 300;
    std::vector<Target*> targets;
    auto token = std::make_shared<int>(0);
    std::vector<int> timers, updates;
    for (int i = 0; i < kTargets; ++i) {
        targets.push_back(new Target());
        s.schedule([&timers, i, token](float) { timers.push_back(i); }, targets.back(), 0, false, "t");
        s.scheduleUpdate(targets.back(), i % 3, false, [&updates, i, token](float) { updates.push_back(i); });
    }
    s.update(kDt);
    EXPECT_EQ(token.use_count(), 1 + 2 * kTargets);
    std::vector<int> wantTimers, wantUpdates;
    long callbacks = 0;
    for (int i = 0; i < kTargets; ++i) {
        const bool all = i % 10 == 5;
        const bool timer = all || i % 2 == 1;
        const bool update = all || i % 4 == 0;
        if (all) s.unscheduleAllForTarget(targets[i]);
        else if (timer) s.unschedule("t", targets[i]);
        if (update && !all) s.unscheduleUpdate(targets[i]);
        if (!timer) wantTimers.push_back(i), ++callbacks;
        if (!update) ++callbacks;
    }
    for (int p = 0; p < 3; ++p)
        for (int i = p; i < kTargets; i += 3)
            if (!(i % 10 == 5 || i % 4 == 0)) wantUpdates.push_back(i);
    EXPECT_EQ(token.use_count(), 1 + callbacks);
    EXPECT_EQ(s.timerCount(), wantTimers.size());
    EXPECT_EQ(s.updateCount(), wantUpdates.size());
    EXPECT_FALSE(s.isScheduled("t", targets[1]));
    EXPECT_FALSE(s.isUpdateScheduled(targets[5]));
    s.schedule([&timers](float) { timers.push_back(-1); }, targets[1], 0, false, "t");
    timers.clear();
    updates.clear();
    s.update(kDt);
    wantTimers.push_back(-1);  // scheduled last, fires last
    EXPECT_EQ(timers, wantTimers);
    EXPECT_EQ(updates, wantUpdates);
    s.unscheduleAll();
    EXPECT_EQ(token.use_count(), 1);
    for (Target* t : targets) t->release();
}

// Removals leave holes until the next pass; an update added between frames with a lower
// priority than some still there takes its place by priority all the same.
TEST(SchedulerRemoval, AnUpdateAddedAmongHolesRunsInItsPriorityPlace) {
    Scheduler s;
    std::vector<Target*> targets;
    std::vector<int> ran;
    for (int i = 0; i < 100; ++i) {
        targets.push_back(new Target());
        s.scheduleUpdate(targets.back(), i < 50 ? 0 : 5, false, [&ran, i](float) { ran.push_back(i); });
    }
    s.update(kDt);
    for (int i = 0; i < 100; ++i)
        if (i % 10 != 0) s.unscheduleUpdate(targets[i]);  // 90 holes: more than the live ones
    Target* late = new Target();
    s.scheduleUpdate(late, 1, false, [&ran](float) { ran.push_back(-1); });
    ran.clear();
    s.update(kDt);
    EXPECT_EQ(ran, (std::vector<int>{0, 10, 20, 30, 40, -1, 50, 60, 70, 80, 90}));
    s.unscheduleAll();
    late->release();
    for (Target* t : targets) t->release();
}

// A target keeps its own field for one scheduler's entries; a second scheduler finds its
// entries for the same target by address, and each keeps and drops only its own. A target
// that outlives a scheduler's unscheduleAll is scheduled there again as if new.
TEST(SchedulerTargets, TwoSchedulersKeepTheirOwnEntriesForOneTarget) {
    Scheduler first, second;
    Target* t = new Target();
    std::vector<std::string> ran;
    first.schedule([&ran](float) { ran.push_back("first timer"); }, t, 0, false, "k");
    second.schedule([&ran](float) { ran.push_back("second timer"); }, t, 0, false, "k");
    second.scheduleUpdate(t, 0, false, [&ran](float) { ran.push_back("second update"); });
    first.update(kDt);
    second.update(kDt);
    EXPECT_EQ(ran, (std::vector<std::string>{"first timer", "second update", "second timer"}));

    first.unscheduleAllForTarget(t);
    EXPECT_FALSE(first.isScheduled("k", t));
    EXPECT_TRUE(second.isScheduled("k", t));
    EXPECT_TRUE(second.isUpdateScheduled(t));
    first.scheduleUpdate(t, 0, false, [&ran](float) { ran.push_back("first update"); });
    second.unscheduleUpdate(t);
    EXPECT_TRUE(first.isUpdateScheduled(t));
    EXPECT_FALSE(second.isUpdateScheduled(t));

    first.unscheduleAll();
    EXPECT_FALSE(first.isUpdateScheduled(t));
    first.schedule([&ran](float) { ran.push_back("first again"); }, t, 0, false, "k");
    ran.clear();
    first.update(kDt);
    second.update(kDt);
    EXPECT_EQ(ran, (std::vector<std::string>{"first again", "second timer"}));
    first.unscheduleAllForTarget(t);
    second.unscheduleAllForTarget(t);
    EXPECT_EQ(first.timerCount() + second.timerCount() + first.updateCount() + second.updateCount(), 0u);
    t->release();
}

TEST(SchedulerPause, PauseFreezesCurrentEntriesAndNewOnesRun) {
    Scheduler s;
    Target t;
    int old = 0, fresh = 0, upd = 0;
    s.schedule([&](float) { ++old; }, &t, 0, false, "old");
    s.scheduleUpdate(&t, 0, false, [&](float) { ++upd; });
    s.pauseTarget(&t);
    EXPECT_TRUE(s.isTargetPaused(&t));
    s.schedule([&](float) { ++fresh; }, &t, 0, false, "fresh");
    s.update(kDt);
    s.update(kDt);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(upd, 0);
    EXPECT_EQ(fresh, 2);
    s.resumeTarget(&t);
    s.update(kDt);
    EXPECT_EQ(old, 1);
    EXPECT_EQ(upd, 1);
    s.unscheduleAll();
}

TEST(SchedulerHandOver, FunctionsFromOtherThreadsRunOnUpdateInPostingOrder) {
    Scheduler s;
    std::vector<int> seen;
    constexpr int kThreads = 4, kEach = 250;
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ++ready;
            for (int i = 0; i < kEach; ++i) s.performFunctionInGameThread([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(seen.empty());  // nothing runs on the posting threads
    s.update(kDt);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
    // Each thread's own posts keep their order.
    std::vector<int> last(kThreads, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
}

TEST(SchedulerHandOver, WorkPostedWhileRunningWaitsForTheNextFrame) {
    Scheduler s;
    std::vector<std::string> seen;
    s.performFunctionInGameThread([&] {
        seen.push_back("first");
        s.performFunctionInGameThread([&] { seen.push_back("second"); });
    });
    s.update(kDt);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    s.update(kDt);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

} // namespace
