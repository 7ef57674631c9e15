// The restart watcher of one flow: notes when the host app goes to the background and, when it
// comes back after at least kRestartInterval seconds on the device clock, posts the restart
// callback to the SDK main thread. Made by the first TimeManager<T>::setNewDayCallback; from then
// on it sees every pause and every resume of the process.
//
// Threads: the hooks run on the Java thread of the pause and resume natives; the callback is set
// on the SDK main thread and runs there.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "quorbit/Base/Singleton.h"
#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Platform/DeviceInfoManager.h"

namespace quorbit {

template <class T> class TimeManagerInner {
public:
    using Callback = std::function<void()>;

    static TimeManagerInner* getInstance() { return Singleton<TimeManagerInner<T>>::getInstance(); }

    void setRestartCallback(const Callback& callback) {
        std::lock_guard<std::mutex> guard(_lock);
        _restartCallback = callback;
    }

    // Sleep hook: the device time of going away, in whole seconds.
    void onSleep() { _sleepTime = static_cast<double>(WallClock::nowSeconds()); }

    // Wake hook: a long enough absence posts the restart. The sleep time stays; the next pause
    // overwrites it.
    void onWeakup() {
        const double sleepTime = _sleepTime;
        if (sleepTime == 0.0) return;
        const double away = static_cast<double>(WallClock::nowSeconds()) - sleepTime;
        if (away < static_cast<double>(_restartInterval)) return;
        Callback callback;
        {
            std::lock_guard<std::mutex> guard(_lock);
            callback = _restartCallback;
        }
        if (callback) Schedule::getInstance()->performFunctionInMainThread(callback);
    }

private:
    friend class Singleton<TimeManagerInner<T>>;
    TimeManagerInner() {
        DeviceInfoManager* device = DeviceInfoManager::getInstance();
        device->setSleepCallback([] { TimeManagerInner<T>::getInstance()->onSleep(); });
        device->setWeakupCallback([] { TimeManagerInner<T>::getInstance()->onWeakup(); });
    }

    std::mutex _lock; // guards the callback
    Callback _restartCallback;
    std::atomic<double> _sleepTime{0.0}; // 0: no pause seen yet
    float _restartInterval = kRestartInterval;
};

} // namespace quorbit
