#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Fixed steps of 1/60 s add up to slightly less than a round interval; this keeps 0.5 s at
// 30 frames instead of 31.
constexpr double kTimeEpsilon = 1e-4;
// Below this many dead entries nothing is compacted outside a pass.
constexpr size_t kMinDeadToCompact = 64;
} // namespace

struct Scheduler::Timer {
    Callback callback;
    Ref* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    double elapsed = 0;
    bool useDelay = false;
    bool paused = false;
    bool dead = false;
    uint64_t frameScheduled = 0;
};

struct Scheduler::UpdateEntry {
    Callback callback;
    Ref* target = nullptr;
    int priority = 0;
    uint64_t arrival = 0;
    bool paused = false;
    bool dead = false;
    uint64_t frameScheduled = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    auto it = timersByTarget_.find(target);
    if (it == timersByTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::killTimer(Timer* timer) {
    timer->dead = true;
    ++deadTimers_;
    auto it = timersByTarget_.find(timer->target);
    if (it == timersByTarget_.end()) return;
    std::erase(it->second, timer);
    if (it->second.empty()) timersByTarget_.erase(it);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) {
        log("Scheduler: refused a timer without %s (key \"%s\")", callback ? "target" : "callback",
            key.c_str());
        return;
    }
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = std::max(0.f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->paused = paused;
    timer->frameScheduled = frame_;
    timersByTarget_[target].push_back(timer.get());
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Timer* t = findTimer(key, target);
    if (!t) return;
    Callback doomed = std::move(t->callback);
    killTimer(t);
    compactIfMostlyDead();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) return;
    auto found = updatesByTarget_.find(target);
    if (found != updatesByTarget_.end() && !found->second->dead) {
        if (found->second->priority == priority) return;
        unscheduleUpdate(target);
    }
    if (passDepth_ > 0 && !updates_.empty() && updates_.back()->priority > priority) updatesUnsorted_ = true;
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->arrival = arrival_++;
    entry->paused = paused;
    entry->frameScheduled = frame_;
    updatesByTarget_[target] = entry.get();
    // Insert after every entry of a lower or equal priority.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (passDepth_ > 0) {
        // The update pass walks by index; appending keeps its walk stable. The list is sorted
        // again when the pass ends.
        updates_.push_back(std::move(entry));
    } else {
        updates_.insert(pos, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = updatesByTarget_.find(target);
    if (it == updatesByTarget_.end()) return;
    UpdateEntry* entry = it->second;
    Callback doomed = std::move(entry->callback);
    entry->dead = true;
    ++deadUpdates_;
    updatesByTarget_.erase(it);
    compactIfMostlyDead();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return updatesByTarget_.count(target) != 0;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    std::vector<Callback> doomed;
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end()) {
        std::vector<Timer*> timers = std::move(it->second);
        timersByTarget_.erase(it);
        for (Timer* t : timers) {
            doomed.push_back(std::move(t->callback));
            t->dead = true;
            ++deadTimers_;
        }
    }
    unscheduleUpdate(target);
    compactIfMostlyDead();
}

void Scheduler::unscheduleAll() {
    std::vector<Callback> doomed;
    for (auto& t : timers_) {
        if (t->dead) continue;
        doomed.push_back(std::move(t->callback));
        t->dead = true;
        ++deadTimers_;
    }
    for (auto& u : updates_) {
        if (u->dead) continue;
        doomed.push_back(std::move(u->callback));
        u->dead = true;
        ++deadUpdates_;
    }
    timersByTarget_.clear();
    updatesByTarget_.clear();
    compactIfMostlyDead();
}

void Scheduler::pauseTarget(Ref* target) {
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end())
        for (Timer* t : it->second) t->paused = true;
    auto u = updatesByTarget_.find(target);
    if (u != updatesByTarget_.end()) u->second->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end())
        for (Timer* t : it->second) t->paused = false;
    auto u = updatesByTarget_.find(target);
    if (u != updatesByTarget_.end()) u->second->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    bool any = false;
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end())
        for (Timer* t : it->second) {
            if (!t->paused) return false;
            any = true;
        }
    auto u = updatesByTarget_.find(target);
    if (u != updatesByTarget_.end()) {
        if (!u->second->paused) return false;
        any = true;
    }
    return any;
}

void Scheduler::performFunctionInGameThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(performMutex_);
    performQueue_.push_back(std::move(function));
}

size_t Scheduler::pendingFunctionCount() const {
    std::lock_guard<std::mutex> lock(performMutex_);
    return performQueue_.size();
}

void Scheduler::removeAllFunctionsToBePerformedInGameThread() {
    std::lock_guard<std::mutex> lock(performMutex_);
    performQueue_.clear();
}

void Scheduler::beginFrame() {
    if (frameBegun_) return;
    ++frame_;
    frameBegun_ = true;
}

void Scheduler::update(float dt) {
    beginFrame();
    runUpdates(dt);
    runTimers(dt);
    runPerformedFunctions();
    endFrame();
}

void Scheduler::runUpdates(float dt) {
    beginFrame();
    dt *= timeScale_;
    ++passDepth_;
    const size_t count = updates_.size();
    for (size_t i = 0; i < count && i < updates_.size(); ++i) {
        UpdateEntry* e = updates_[i].get();
        if (e->dead || e->paused || e->frameScheduled >= frame_) continue;
        RefGuard hold(e->target);
        Callback callback = e->callback;  // the entry may die inside the call
        callback(dt);
    }
    --passDepth_;
    if (passDepth_ == 0) compactUpdates();
}

void Scheduler::runTimers(float dt) {
    beginFrame();
    dt *= timeScale_;
    ++passDepth_;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count && i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->frameScheduled >= frame_) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) continue;
        // Once per frame: keep what is left of this interval, drop any further backlog.
        t->elapsed = std::clamp(t->elapsed - due, 0.0, t->interval);
        if (t->elapsed + kTimeEpsilon >= t->interval) t->elapsed = 0;
        t->useDelay = false;
        ++t->timesExecuted;
        const bool last = t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat;
        RefGuard hold(t->target);
        // The timer may die inside the call: the pass calls its own copy.
        Callback callback = last ? std::move(t->callback) : t->callback;
        if (last) killTimer(t);  // before the call, so the callback may schedule the key again
        callback(static_cast<float>(due));
    }
    --passDepth_;
    if (passDepth_ == 0) compactTimers();
}

void Scheduler::runPerformedFunctions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(performMutex_);
        batch.swap(performQueue_);
    }
    for (auto& f : batch) f();
}

void Scheduler::compactTimers() {
    if (deadTimers_ == 0) return;
    deadTimers_ = 0;
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

void Scheduler::compactUpdates() {
    if (deadUpdates_ > 0) {
        deadUpdates_ = 0;
        std::erase_if(updates_, [](const auto& u) { return u->dead; });
    }
    if (updatesUnsorted_) {
        updatesUnsorted_ = false;
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->arrival < b->arrival;
        });
    }
}

void Scheduler::compactIfMostlyDead() {
    if (passDepth_ > 0) return;  // the pass walks the lists by index
    if (deadTimers_ >= kMinDeadToCompact && deadTimers_ * 2 > timers_.size()) compactTimers();
    if (deadUpdates_ >= kMinDeadToCompact && deadUpdates_ * 2 > updates_.size()) compactUpdates();
}

size_t Scheduler::timerCount() const { return timers_.size() - deadTimers_; }

size_t Scheduler::updateCount() const { return updatesByTarget_.size(); }

} // namespace engine
