// The one lock of the remote configuration and the cross-promotion list. Java threads read both
// through the natives while the game thread replaces them; the classes involved call each other,
// so the mutex is recursive. Hold an AppConfigLock for the whole of an operation.
#pragma once

#include <mutex>

class AppConfigLock {
public:
    AppConfigLock() : guard_(mutex()) {}
    AppConfigLock(const AppConfigLock&) = delete;
    AppConfigLock& operator=(const AppConfigLock&) = delete;

    // Made on first use, so it is ready whichever thread asks first; never destroyed.
    static std::recursive_mutex& mutex();

private:
    std::lock_guard<std::recursive_mutex> guard_;
};
