// Routes input to listeners.
//
// Order: fixed-priority listeners below 0 (ascending), then scene-graph listeners by the order
// their nodes are drawn, topmost first (global z before local order; the notification node's
// subtree draws last and so is asked first), then fixed priorities above 0. Two listeners of one
// node are asked in the order they were added.
// Touch: one-by-one listeners first (claiming and swallowing, see EventListenerTouchOneByOne),
// then all-at-once listeners with the touches no one swallowed.
// A listener added during a dispatch takes part from the next event; one removed during a
// dispatch is not called again. Every call holds a reference to the listener and its node.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/core/EventListener.h"

namespace engine {

class Event;
class EventKeyboard;
class EventTouch;
class EventAcceleration;
class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The listener is retained until removed. Registering one listener twice is refused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    // When off, every event is dropped (the director turns input off during a transition).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchTouchEvent(EventTouch* event);

    // Roots whose subtrees give scene-graph listeners their order, drawn first to last
    // (the director passes the running scene and the notification node).
    void setSceneGraphRoots(const std::vector<Node*>& roots) { roots_ = roots; }

    size_t listenerCount() const { return listeners_.size(); }
    bool hasListenersForTarget(const Node* node) const;

private:
    void addListener(EventListener* listener);
    // Listeners of `type` in dispatch order, retained.
    RefVector<EventListener> orderedListeners(EventListener::Type type) const;
    bool canReceive(EventListener* listener) const;
    void collectDrawOrder(Node* node, std::vector<Node*>& out) const;
    void forEachTargetListener(Node* node, bool recursive, void (*fn)(EventListener*));

    RefVector<EventListener> listeners_;  // in registration order
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    std::vector<Node*> roots_;
    unsigned long long arrival_ = 0;
    bool enabled_ = true;
    int dispatchDepth_ = 0;
};

} // namespace engine
