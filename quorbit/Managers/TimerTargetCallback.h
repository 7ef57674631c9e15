// The scheduler's one kind of timer: runs a callable under a key.
#pragma once

#include <functional>
#include <string>

#include "quorbit/Managers/Timer.h"

namespace quorbit {

class TimerTargetCallback : public Timer {
public:
    using Callback = std::function<void()>;

    bool initWithCallback(Schedule* schedule, const Callback& callback, const std::string& key, float interval);
    void setCallback(const Callback& callback) { _callback = callback; }
    const std::string& getKey() const { return _key; }

    // Runs the callback, if any; the interval is not needed.
    void trigger(float interval) override;
    // Unschedules this timer's key on its schedule.
    void cancel() override;

private:
    Callback _callback;
    std::string _key;
};

} // namespace quorbit
