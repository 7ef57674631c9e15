#include "quorbit/Managers/TimerTargetCallback.h"

#include "quorbit/Managers/Schedule.h"

namespace quorbit {

bool TimerTargetCallback::initWithCallback(Schedule* schedule, const Callback& callback, const std::string& key,
                                           float interval) {
    _schedule = schedule;
    _callback = callback;
    _key = key;
    setupTimerWithInterval(interval);
    return true;
}

void TimerTargetCallback::trigger(float) {
    if (!_callback) return;
    // A copy, so that a callback which reschedules its own key (replacing this timer's
    // callable) does not destroy the callable while it runs.
    Callback callback = _callback;
    callback();
}

void TimerTargetCallback::cancel() {
    if (_schedule) _schedule->unschedule(_key);
}

} // namespace quorbit
