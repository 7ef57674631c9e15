// Named notifications between objects that do not own each other. Observers are (target,
// name) pairs with a callback; posting calls every matching observer synchronously, in the
// order they were added, holding a reference to each target for the length of its call.
// An observer added during a post is not called by that post; one removed is not called again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class NotificationCenter : public Ref {
public:
    using Callback = std::function<void(Ref* object)>;

    // The director's centre.
    static NotificationCenter* getInstance();

    NotificationCenter();
    ~NotificationCenter() override;

    // A second (target, name) pair is ignored. With `sender`, only posts of that object match.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    bool hasObserver(const Ref* target, const std::string& name) const;
    size_t observerCount() const;

    // Sees every post before the observers do (tests record notifications with it).
    void setPostHook(std::function<void(const std::string& name, Ref* object)> hook) { hook_ = std::move(hook); }

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
    std::function<void(const std::string&, Ref*)> hook_;
};

} // namespace engine
