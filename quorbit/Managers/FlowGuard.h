// Held by every flow operation that changes the flows: the scheduler's timer lock, then the flow
// lock. Timer callbacks run under the timer lock and take the flow lock, and flow operations
// schedule timers, so the two always come in this order. Readers on other threads
// (hasInterstitial) take the flow lock alone and touch no timer.
#pragma once

#include <mutex>

#include "quorbit/Managers/AppManagerAux.h"
#include "quorbit/Managers/Schedule.h"

namespace quorbit {

class FlowGuard {
public:
    FlowGuard() : _timers(Schedule::getInstance()->timerLock()), _flow(AppManagerAux::flowLock()) {}
    FlowGuard(const FlowGuard&) = delete;
    FlowGuard& operator=(const FlowGuard&) = delete;

private:
    std::lock_guard<std::recursive_mutex> _timers;
    std::lock_guard<std::recursive_mutex> _flow;
};

} // namespace quorbit
