// The SDK's main-thread scheduler. The SDK main thread is whichever thread drives the main loop;
// each loop iteration calls update(delta), which runs the keyed repeating timers and then every
// function posted since the previous update. Timers belong to the main thread; posting works
// from any thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace quorbit {

class Schedule {
public:
    using Function = std::function<void()>;

    // The one scheduler of the process, never replaced.
    static Schedule* getInstance();

    // Queues `fn` to run once at the next update. Callable from any thread.
    void performFunctionInMainThread(const Function& fn);

    // Starts a repeating timer under `key`, or retunes the existing one: a key already scheduled
    // keeps its gathered time and only takes the new callable and interval.
    void schedule(const Function& fn, float interval, const std::string& key);
    // Removes the timer of `key`; nothing when there is none. A timer may remove itself.
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key);

    // Runs the timers in scheduling order, then the posted functions in posting order. Functions
    // posted while those run wait for the next update. Main loop only.
    void update(float delta);

    // The timer lock, held while the timers run. Code whose own lock a timer callback also takes,
    // and which schedules timers while holding it, takes this one first, so that the two locks are
    // always taken in one order.
    std::recursive_mutex& timerLock();

private:
    Schedule() = default;
};

} // namespace quorbit
