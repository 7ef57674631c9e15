#include "quorbit/Managers/Timer.h"

namespace quorbit {

void Timer::setInterval(float interval) { _interval = interval; }

void Timer::setupTimerWithInterval(float interval) {
    _elapsed = -1.0f;
    _interval = interval;
}

void Timer::update(float delta) {
    if (_elapsed == -1.0f) {
        _elapsed = 0.0f;
        return;
    }
    _elapsed += delta;
    const float step = _interval > 0.0f ? _interval : _elapsed;
    while (_elapsed >= step) {
        trigger(step);
        // A callback that unscheduled this timer (and perhaps scheduled its key again) has
        // handed the key to a new timer: this one must not fire a second time.
        if (_removed) return;
        const float before = _elapsed;
        _elapsed -= step;
        if (_elapsed <= 0.0f) return;
        // With a huge delta a small step no longer changes a float: stop rather than spin.
        if (_elapsed == before) {
            _elapsed = 0.0f;
            return;
        }
    }
}

} // namespace quorbit
