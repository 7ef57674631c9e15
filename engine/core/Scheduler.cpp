#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Fixed steps of 1/60 s add up to slightly less than a round interval; this keeps 0.5 s at
// 30 frames instead of 31.
constexpr double kTimeEpsilon = 1e-4;
// Below this many dead entries an addition outside a pass compacts nothing.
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
    uint64_t frameScheduled = 0;
    size_t index = 0;  // place in timers_
};

struct Scheduler::UpdateEntry {
    Callback callback;
    Ref* target = nullptr;
    int priority = 0;
    uint64_t arrival = 0;
    bool paused = false;
    uint64_t frameScheduled = 0;
    size_t index = 0;  // place in updates_
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

uint32_t Scheduler::findPlace(const Ref* target) const {
    const uint32_t place = target->schedulerPlace_;
    if (place != 0 && place < places_.size() && places_[place].target == target) return place;
    if (placesByAddress_.empty()) return 0;
    auto it = placesByAddress_.find(target);
    return it == placesByAddress_.end() ? 0 : it->second;
}

uint32_t Scheduler::placeFor(Ref* target) {
    if (uint32_t place = findPlace(target)) return place;
    uint32_t place;
    if (!freePlaces_.empty()) {
        place = freePlaces_.back();
        freePlaces_.pop_back();
    } else {
        place = static_cast<uint32_t>(places_.size());
        places_.emplace_back();
    }
    places_[place].target = target;
    // A place field already in use belongs to another scheduler (or to one that let the target
    // go without touching it): leave it, and find this target by address.
    if (target->schedulerPlace_ == 0) {
        target->schedulerPlace_ = place;
    } else {
        placesByAddress_[target] = place;
    }
    return place;
}

void Scheduler::dropPlaceIfEmpty(uint32_t place) {
    TargetEntries& entries = places_[place];
    if (!entries.timers.empty() || entries.update) return;
    Ref* target = entries.target;
    if (target->schedulerPlace_ == place) target->schedulerPlace_ = 0;
    if (!placesByAddress_.empty()) {
        auto it = placesByAddress_.find(target);
        if (it != placesByAddress_.end() && it->second == place) placesByAddress_.erase(it);
    }
    entries = TargetEntries{};
    freePlaces_.push_back(place);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    const uint32_t place = findPlace(target);
    if (place == 0) return nullptr;
    for (Timer* t : places_[place].timers)
        if (t->key == key) return t;
    return nullptr;
}

Scheduler::Callback Scheduler::killTimer(Timer* timer) {
    Callback callback = std::move(timer->callback);
    if (const uint32_t place = findPlace(timer->target)) {
        std::erase(places_[place].timers, timer);
        dropPlaceIfEmpty(place);
    }
    ++deadTimers_;
    timers_[timer->index].reset();
    return callback;
}

Scheduler::Callback Scheduler::killUpdate(UpdateEntry* entry) {
    Callback callback = std::move(entry->callback);
    ++deadUpdates_;
    --liveUpdates_;
    if (const uint32_t place = findPlace(entry->target)) {
        places_[place].update = nullptr;
        dropPlaceIfEmpty(place);
    }
    updates_[entry->index].reset();
    return callback;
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
    compactIfMostlyDead();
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
    timer->index = timers_.size();
    places_[placeFor(target)].timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Timer* t = findTimer(key, target);
    if (!t) return;
    Callback doomed = killTimer(t);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) return;
    if (const uint32_t place = findPlace(target); place != 0 && places_[place].update) {
        if (places_[place].update->priority == priority) return;
        unscheduleUpdate(target);
    }
    compactIfMostlyDead();
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->arrival = arrival_++;
    entry->paused = paused;
    entry->frameScheduled = frame_;
    places_[placeFor(target)].update = entry.get();
    ++liveUpdates_;
    // Appending keeps the order when no entry has a higher priority. A pass, which walks by
    // index, always appends, and the list is sorted again when it ends.
    if (priority >= highestPriority_ || passDepth_ > 0) {
        if (priority < highestPriority_) updatesUnsorted_ = true;
        highestPriority_ = std::max(highestPriority_, priority);
        entry->index = updates_.size();
        updates_.push_back(std::move(entry));
        return;
    }
    compactUpdates();  // the search below needs every place filled; inserting costs O(n) anyway
    // Insert after every entry of a lower or equal priority.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    pos = updates_.insert(pos, std::move(entry));
    for (auto it = pos; it != updates_.end(); ++it) (*it)->index = static_cast<size_t>(it - updates_.begin());
}

void Scheduler::unscheduleUpdate(Ref* target) {
    const uint32_t place = findPlace(target);
    if (place == 0 || !places_[place].update) return;
    Callback doomed = killUpdate(places_[place].update);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    const uint32_t place = findPlace(target);
    return place != 0 && places_[place].update != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    const uint32_t place = findPlace(target);
    if (place == 0) return;
    // The callbacks die after the bookkeeping (what they captured may call back in), the
    // update's last.
    Callback doomedUpdate;
    std::vector<Callback> doomedTimers;
    doomedTimers.reserve(places_[place].timers.size());
    while (!places_[place].timers.empty()) doomedTimers.push_back(killTimer(places_[place].timers.back()));
    if (findPlace(target) == place && places_[place].update) doomedUpdate = killUpdate(places_[place].update);
}

void Scheduler::unscheduleAll() {
    std::vector<Callback> doomed;
    for (auto& t : timers_) {
        if (!t) continue;
        doomed.push_back(std::move(t->callback));
        t.reset();
        ++deadTimers_;
    }
    for (auto& u : updates_) {
        if (!u) continue;
        doomed.push_back(std::move(u->callback));
        u.reset();
        ++deadUpdates_;
    }
    liveUpdates_ = 0;
    // The targets are not touched (some may be gone): a place field left behind no longer
    // matches, so such a target is found by address if it comes back.
    places_.assign(1, TargetEntries{});
    freePlaces_.clear();
    placesByAddress_.clear();
    if (passDepth_ == 0) {  // nothing is left alive for the compaction to move
        compactTimers();
        compactUpdates();
    }
}

void Scheduler::pauseTarget(Ref* target) {
    const uint32_t place = findPlace(target);
    if (place == 0) return;
    for (Timer* t : places_[place].timers) t->paused = true;
    if (UpdateEntry* u = places_[place].update) u->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    const uint32_t place = findPlace(target);
    if (place == 0) return;
    for (Timer* t : places_[place].timers) t->paused = false;
    if (UpdateEntry* u = places_[place].update) u->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const uint32_t place = findPlace(target);
    if (place == 0) return false;
    for (Timer* t : places_[place].timers)
        if (!t->paused) return false;
    if (UpdateEntry* u = places_[place].update; u && !u->paused) return false;
    return true;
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
        // Ask for the entry a few places ahead, and for the target of a nearer one: many
        // updates in a row would each wait on memory.
        if (i + 8 < updates_.size() && updates_[i + 8]) __builtin_prefetch(updates_[i + 8].get());
        if (i + 4 < updates_.size() && updates_[i + 4]) __builtin_prefetch(updates_[i + 4]->target);
        UpdateEntry* e = updates_[i].get();
        if (!e || e->paused || e->frameScheduled >= frame_) continue;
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
        if (!t || t->paused || t->frameScheduled >= frame_) continue;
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
        // The timer may die inside the call: the pass calls its own copy. A last call kills it
        // first, so the callback may schedule the key again.
        Callback callback = last ? killTimer(t) : t->callback;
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
    std::erase(timers_, nullptr);
    for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->index = i;
}

void Scheduler::compactUpdates() {
    if (deadUpdates_ == 0 && !updatesUnsorted_) return;
    if (deadUpdates_ > 0) {
        deadUpdates_ = 0;
        std::erase(updates_, nullptr);
    }
    if (updatesUnsorted_) {
        updatesUnsorted_ = false;
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->arrival < b->arrival;
        });
    }
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->index = i;
    highestPriority_ = updates_.empty() ? std::numeric_limits<int>::min() : updates_.back()->priority;
}

void Scheduler::compactIfMostlyDead() {
    if (passDepth_ > 0) return;  // the pass walks the lists by index
    if (deadTimers_ >= kMinDeadToCompact && deadTimers_ * 2 > timers_.size()) compactTimers();
    if (deadUpdates_ >= kMinDeadToCompact && deadUpdates_ * 2 > updates_.size()) compactUpdates();
}

size_t Scheduler::timerCount() const { return timers_.size() - deadTimers_; }

size_t Scheduler::updateCount() const { return liveUpdates_; }

} // namespace engine
