#include "quorbit/Managers/Schedule.h"

#include <deque>
#include <list>
#include <memory>
#include <mutex>

#include "quorbit/Managers/TimerTargetCallback.h"

namespace quorbit {
namespace {

using TimerList = std::list<std::shared_ptr<TimerTargetCallback>>;

// Process-wide state. Never destroyed: the HTTP worker and Java threads may still post while the
// process exits.
struct ScheduleState {
    std::recursive_mutex postedLock;
    std::deque<Schedule::Function> posted;

    std::recursive_mutex timerLock;
    TimerList timers;
    bool updating = false;
    TimerList::iterator cursor;
    bool cursorMoved = false;
    std::shared_ptr<TimerTargetCallback> keepAlive;
};

ScheduleState& state() {
    static ScheduleState* s = new ScheduleState;
    return *s;
}

} // namespace

Schedule* Schedule::getInstance() {
    static std::mutex creation;
    static Schedule* instance = nullptr;
    std::lock_guard<std::mutex> lock(creation);
    if (!instance) instance = new Schedule;
    return instance;
}

void Schedule::performFunctionInMainThread(const Function& fn) {
    ScheduleState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.postedLock);
    s.posted.push_back(fn);
}

void Schedule::schedule(const Function& fn, float interval, const std::string& key) {
    ScheduleState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.timerLock);
    for (auto& timer : s.timers) {
        if (timer->getKey() == key) {
            timer->setInterval(interval);
            timer->setCallback(fn);
            return;
        }
    }
    auto timer = std::make_shared<TimerTargetCallback>();
    timer->initWithCallback(this, fn, key, interval);
    s.timers.push_back(std::move(timer));
}

void Schedule::unschedule(const std::string& key) {
    ScheduleState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.timerLock);
    for (auto it = s.timers.begin(); it != s.timers.end(); ++it) {
        if ((*it)->getKey() != key) continue;
        s.keepAlive = *it;
        s.keepAlive->markRemoved();
        if (s.updating && it == s.cursor) {
            s.cursor = s.timers.erase(it);
            s.cursorMoved = true;
        } else {
            s.timers.erase(it);
        }
        return;
    }
}

std::recursive_mutex& Schedule::timerLock() { return state().timerLock; }

bool Schedule::isScheduled(const std::string& key) {
    ScheduleState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.timerLock);
    for (auto& timer : s.timers) {
        if (timer->getKey() == key) return true;
    }
    return false;
}

void Schedule::update(float delta) {
    ScheduleState& s = state();
    {
        std::lock_guard<std::recursive_mutex> lock(s.timerLock);
        s.updating = true;
        s.cursor = s.timers.begin();
        while (s.cursor != s.timers.end()) {
            s.cursorMoved = false;
            std::shared_ptr<TimerTargetCallback> current = *s.cursor;
            current->update(delta);
            if (!s.cursorMoved) ++s.cursor;
            s.keepAlive.reset();
        }
        s.updating = false;
    }

    std::deque<Function> due;
    {
        std::lock_guard<std::recursive_mutex> lock(s.postedLock);
        if (s.posted.empty()) return;
        due.swap(s.posted);
    }
    for (auto& fn : due) {
        if (fn) fn();
    }
}

} // namespace quorbit
