#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() { return Director::getInstance()->getNotificationCenter(); }

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender) {
    if (!target || !callback || hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, sender}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->removed = true;
            observers_.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto& o : observers_)
        if (o->target == target) {
            o->removed = true;
            ++removed;
        }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
                     observers_.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (hook_) hook_(name, object);
    // A snapshot: callbacks may add or remove observers, their own included.
    std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (auto& o : snapshot) {
        if (o->removed || o->name != name) continue;
        if (o->sender && o->sender != object) continue;
        RefGuard hold(o->target);
        Callback callback = o->callback;
        callback(object);
    }
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    for (auto& o : observers_)
        if (o->target == target && o->name == name) return true;
    return false;
}

size_t NotificationCenter::observerCount() const { return observers_.size(); }

} // namespace engine
