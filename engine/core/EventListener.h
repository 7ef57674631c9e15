// The base of every input listener. A listener is registered with the event dispatcher either
// for a node (scene-graph priority: asked in the order the nodes are drawn, topmost first) or
// with a fixed priority number. A listener of a node that is not running or is paused gets
// nothing.
#pragma once

#include <cstddef>

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, ACCELERATION };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the listener has the handlers it needs to be registered.
    virtual bool checkAvailable() const = 0;

    // Dispatcher bookkeeping.
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    unsigned long long getArrival() const { return arrival_; }
    void setArrival(unsigned long long arrival) { arrival_ = arrival; }
    size_t getDispatcherIndex() const { return dispatcherIndex_; }
    void setDispatcherIndex(size_t index) { dispatcherIndex_ = index; }
    // The dispatcher it is registered with (null when none), borrowed.
    EventDispatcher* getDispatcher() const { return dispatcher_; }
    // The next listener of the same node, in the order added (the node holds the first).
    EventListener* getNextOfNode() const { return nextOfNode_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long arrival_ = 0;
    size_t dispatcherIndex_ = 0;
    EventDispatcher* dispatcher_ = nullptr;
    EventListener* nextOfNode_ = nullptr;
};

} // namespace engine
