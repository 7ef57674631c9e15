// The frame scheduler: per-frame updates by priority, timers by (target, key) on any
// ref-counted target, and a thread-safe hand-over of work to the game thread.
//
// Timing, with the fixed step the director uses:
// - A timer scheduled during frame N (or between frames N and N+1) counts time from frame N+1's
//   timer pass. scheduleOnce with delay 0 therefore runs on the next frame's timer pass, and a
//   repeating timer fires first after one interval, then each time another interval has passed.
// - An interval shorter than a frame (or 0) fires ONCE per frame; it does not catch up. Time
//   beyond one interval is dropped, so a long frame never causes a burst of calls.
// - Scheduling a (target, key) that is already scheduled keeps the one timer and its elapsed
//   time; only the interval changes.
// - Updates and timers added during a pass start with the next frame; ones removed during a pass
//   are skipped at once. Each call holds a reference to its target.
// - Every removal costs what it removes: dead entries are dropped at most once per pass (or
//   when they outnumber the live ones), never by a walk per call. A removed entry's callback,
//   and what it captured, is destroyed by the removal unless that callback is running.
// pauseTarget freezes what the target has at that moment; entries added later run unless they
// are added paused. Only performFunctionInGameThread may be called from another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
public:
    // Pass as `repeat` for a timer that never stops by itself.
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max() - 1;
    // Priority of node updates scheduled with scheduleUpdate().
    static constexpr int PRIORITY_NON_SYSTEM_MIN = std::numeric_limits<int>::min() + 1;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // A timer firing `repeat + 1` times (or forever), first after `delay` when delay > 0,
    // else after one interval.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // A per-frame update, run by ascending priority, first registered first within one.
    // Scheduling a target again with another priority moves it.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Timers and the update of one target, or of all.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    // True when the target has entries and every one of them is paused.
    bool isTargetPaused(const Ref* target) const;

    // Thread-safe: runs on the game thread at the next frame, in posting order.
    void performFunctionInGameThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInGameThread();
    // Handed-over work still waiting for the next frame (thread-safe).
    size_t pendingFunctionCount() const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Marks the start of a frame; update() calls it when the director has not.
    void beginFrame();
    void endFrame() { frameBegun_ = false; }
    // Per-frame updates, then timers (these two by time-scaled dt), then handed-over work.
    void update(float dt);
    // The three phases one by one, for a director that interleaves other work.
    void runUpdates(float dt);
    void runTimers(float dt);
    void runPerformedFunctions();

    size_t timerCount() const;
    size_t updateCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    // What the scheduler keeps for one target: its live timers in scheduling order and its live
    // update. A target finds its place through Ref::schedulerPlace_; place 0 stays empty.
    struct TargetEntries {
        Ref* target = nullptr;  // null: a free place
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
    };

    // The target's place, 0 when it has nothing here.
    uint32_t findPlace(const Ref* target) const;
    uint32_t placeFor(Ref* target);
    // Frees the place once the target has neither timers nor an update.
    void dropPlaceIfEmpty(uint32_t place);
    Timer* findTimer(const std::string& key, const Ref* target) const;
    // Takes the timer out of its target's list and out of timers_, and frees it; its callback
    // is handed back for the caller to destroy after its own bookkeeping (a captured object's
    // release may call back in).
    Callback killTimer(Timer* timer);
    // The same for an update: out of its target's entries, its place in updates_ left empty.
    Callback killUpdate(UpdateEntry* entry);
    // Dead entries leave the lists at the end of the next pass, or at an addition outside a
    // pass once they outnumber the live ones. A removal never compacts: it costs O(1) however
    // many entries run, and tearing a large scene down rewrites nothing it leaves.
    void compactTimers();
    void compactUpdates();
    void compactIfMostlyDead();

    std::vector<std::unique_ptr<Timer>> timers_;  // in scheduling order; null where one was removed
    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by (priority, arrival); null where removed
    // No entry in updates_ has a higher priority (it stays put when entries go).
    int highestPriority_ = std::numeric_limits<int>::min();
    std::vector<TargetEntries> places_{1};
    std::vector<uint32_t> freePlaces_;
    // Targets whose own place field another scheduler holds: found by address instead.
    std::unordered_map<const Ref*, uint32_t> placesByAddress_;
    size_t deadTimers_ = 0;
    size_t deadUpdates_ = 0;
    size_t liveUpdates_ = 0;
    bool updatesUnsorted_ = false;  // appended during a pass

    mutable std::mutex performMutex_;
    std::vector<std::function<void()>> performQueue_;

    uint64_t frame_ = 0;
    bool frameBegun_ = false;
    uint64_t arrival_ = 0;
    int passDepth_ = 0;     // inside a pass: removals only mark entries dead
    float timeScale_ = 1;
};

} // namespace engine
