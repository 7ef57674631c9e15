// The wake and sleep hooks: callables that the pause and resume natives run, in the order they
// were registered. Registration and running may happen on different threads: a run copies its
// list under the lock and calls the copies after releasing it, so a hook may register another.
#pragma once

#include <functional>

namespace quorbit {

class LifecycleHooks {
public:
    using Hook = std::function<void()>;

    static void addWeakup(const Hook& hook);
    static void addSleep(const Hook& hook);
    static void runWeakup();
    static void runSleep();
};

} // namespace quorbit
