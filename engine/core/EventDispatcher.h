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
//
// Threads: game thread only, every call (input from other threads goes through
// Director::queueInput). Ownership: a registered listener is retained until it is removed; its
// node is not retained (a node's destructor removes its listeners, from whichever dispatcher
// holds them). Events and roots are
// borrowed for the length of the call. Removing a listener costs O(1) (amortised) however many
// are registered, and a type with no listener of a node walks no tree.
#pragma once

#include <cstdint>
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

    // The listener is retained until removed; the node is borrowed. Registering one listener
    // twice is refused. A listener added during a dispatch hears from the next event.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and is refused. Retained until removed.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Releases the dispatcher's reference (a dispatch in progress holds its own); safe during a
    // dispatch and from the listener's own handler. Unknown listeners are ignored.
    void removeEventListener(EventListener* listener);
    // The node's listeners (and, when recursive, its descendants'). The node is borrowed.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    // When off, every event is dropped (the director turns input off during a transition).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The event is borrowed for the call; handlers may add, remove or free listeners and nodes.
    void dispatchEvent(Event* event);
    void dispatchTouchEvent(EventTouch* event);

    // Roots whose subtrees give scene-graph listeners their order, drawn first to last
    // (the director passes the running scene and the notification node). Borrowed: the caller
    // sets them again before a root goes away.
    void setSceneGraphRoots(const std::vector<Node*>& roots);

    size_t listenerCount() const { return listeners_.size() - holes_; }
    bool hasListenersForTarget(const Node* node) const;

private:
    void addListener(EventListener* listener);
    // Listeners of `type` in dispatch order, retained.
    RefVector<EventListener> orderedListeners(EventListener::Type type) const;
    bool canReceive(EventListener* listener) const;
    // Nodes that have listeners, topmost drawn first. Walked again only when the trees' order
    // or the set of listening nodes changed since the last walk, so the events of a frame
    // share one walk, and a type without scene-graph listeners walks nothing.
    const std::vector<Node*>& listeningNodesTopmostFirst() const;
    void collectDrawOrder(Node* node, std::vector<Node*>& out) const;
    void forEachTargetListener(Node* node, bool recursive, void (*fn)(EventListener*));
    void squeeze();
    // A node's listeners are chained from the node itself (Node::listeners_, then
    // EventListener::getNextOfNode), whatever dispatcher holds each: these walk the chain and
    // keep this dispatcher's.
    bool hasOwnListener(const Node* node) const;
    std::vector<EventListener*> ownListeners(const Node* node) const;
    void unlinkFromNode(EventListener* listener, Node* node);

    // In registration order, each retained; a removal leaves a null (O(1)), squeezed out by a
    // later addition once nulls are the larger part.
    std::vector<EventListener*> listeners_;
    size_t holes_ = 0;
    // Registered listeners per type: all of them, and those of nodes.
    size_t byType_[4] = {};
    size_t nodeListenersByType_[4] = {};
    std::vector<Node*> roots_;
    mutable std::vector<Node*> listeningOrder_;
    mutable bool listeningOrderValid_ = false;
    mutable uint64_t listeningOrderGeneration_ = 0;
    unsigned long long arrival_ = 0;
    bool enabled_ = true;
    int dispatchDepth_ = 0;
};

} // namespace engine
