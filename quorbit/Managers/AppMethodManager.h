// The click window ("method") of one flow: after a promoted app is clicked it is not offered
// again for `method` minutes on the flow's server-aligned clock. The click time is stored per app
// under "AppMethod_" + package (shared by both flows), so it outlives the process.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Singleton.h"
#include "quorbit/Managers/TimeManager.h"
#include "quorbit/Platform/jni/UserDefaultManager.h"

namespace quorbit {

template <class T> class AppMethodManager {
public:
    static AppMethodManager* getInstance() { return Singleton<AppMethodManager<T>>::getInstance(); }

    virtual float getMethod() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _method;
    }
    virtual void setMethod(float minutes) {
        std::lock_guard<std::mutex> guard(_lock);
        _method = minutes;
    }

    // Starts the item's click window now.
    virtual void appOnClick(const T& item) {
        if (!item) return;
        UserDefaultManager* settings = UserDefaultManager::getInstance();
        settings->setDoubleForKey(keyOf(item).c_str(), TimeManager<T>::getInstance()->getClientTime());
        settings->flush();
    }

    // A batch of which no app may show is offered at once: its click windows are cleared.
    virtual void appOnSetNewGroup(const std::vector<T>& items) {
        for (const T& item : items) {
            if (appIsAvailable(item)) return;
        }
        Console::log("App method trigger clear! No apps can display");
        UserDefaultManager* settings = UserDefaultManager::getInstance();
        for (const T& item : items) {
            settings->setDoubleForKey(keyOf(item).c_str(), 0.0);
            settings->flush();
        }
    }

    // Outside its click window: strictly more than method x 60 s since the stored click.
    virtual bool appIsAvailable(const T& item) {
        const double clicked = UserDefaultManager::getInstance()->getDoubleForKey(keyOf(item).c_str(), 0.0);
        const double now = TimeManager<T>::getInstance()->getClientTime();
        const float window = getMethod() * 60.0f; // the product in single precision
        return now - clicked > static_cast<double>(window);
    }

    static std::string keyOf(const T& item) { return "AppMethod_" + item.getPackage(); }

protected:
    AppMethodManager() = default;
    ~AppMethodManager() = default;

private:
    friend class Singleton<AppMethodManager<T>>;

    mutable std::mutex _lock;
    float _method = 0.0f;
};

} // namespace quorbit
