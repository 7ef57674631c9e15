// The server-aligned clock of one flow: every batch tells the server's time, and events and click
// windows are stamped with the device time plus that offset (whole seconds). Also the way the flow
// installs its restart callback.
#pragma once

#include <atomic>
#include <functional>

#include "quorbit/Base/Singleton.h"
#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/TimeManagerInner.h"

namespace quorbit {

template <class T> class TimeManager {
public:
    static TimeManager* getInstance() { return Singleton<TimeManager<T>>::getInstance(); }

    void setServerTime(double serverTime) { _offset = serverTime - static_cast<double>(WallClock::nowSeconds()); }
    double getClientTime() const { return static_cast<double>(WallClock::nowSeconds()) + _offset; }
    double getOffset() const { return _offset; }

    // The restart callback of this flow's watcher (made on the first call).
    void setNewDayCallback(const std::function<void()>& callback) {
        TimeManagerInner<T>::getInstance()->setRestartCallback(callback);
    }

private:
    friend class Singleton<TimeManager<T>>;
    TimeManager() = default;

    std::atomic<double> _offset{0.0}; // written by the flow, read by hasInterstitial too
};

} // namespace quorbit
