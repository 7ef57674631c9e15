#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

namespace {
// Removals leave holes and never squeeze (tearing a large scene down would rewrite the place of
// every listener left, each a wait on memory): an addition squeezes once holes are the larger
// part. Fewer holes than this it leaves alone.
constexpr size_t kMinHolesToSqueeze = 32;

size_t typeIndex(EventListener::Type type) { return static_cast<size_t>(type); }
} // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

bool EventDispatcher::hasOwnListener(const Node* node) const {
    for (EventListener* l = node->listeners_; l; l = l->getNextOfNode())
        if (l->getDispatcher() == this) return true;
    return false;
}

std::vector<EventListener*> EventDispatcher::ownListeners(const Node* node) const {
    std::vector<EventListener*> own;
    for (EventListener* l = node->listeners_; l; l = l->getNextOfNode())
        if (l->getDispatcher() == this) own.push_back(l);
    return own;
}

void EventDispatcher::unlinkFromNode(EventListener* listener, Node* node) {
    EventListener** link = &node->listeners_;
    while (*link && *link != listener) link = &(*link)->nextOfNode_;
    if (*link) *link = listener->nextOfNode_;
    listener->nextOfNode_ = nullptr;
}

void EventDispatcher::setSceneGraphRoots(const std::vector<Node*>& roots) {
    if (roots == roots_) return;
    roots_ = roots;
    listeningOrderValid_ = false;
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->setRegistered(true);
    listener->setPaused(false);
    listener->setArrival(arrival_++);
    if (holes_ >= kMinHolesToSqueeze && holes_ * 2 > listeners_.size()) squeeze();
    listener->setDispatcherIndex(listeners_.size());
    listener->dispatcher_ = this;
    listeners_.push_back(listener);
    ++byType_[typeIndex(listener->getType())];
    if (Node* node = listener->getAssociatedNode()) {
        EventListener** last = &node->listeners_;
        while (*last) last = &(*last)->nextOfNode_;
        *last = listener;
        ++nodeListenersByType_[typeIndex(listener->getType())];
        listeningOrderValid_ = false;
    }
}

void EventDispatcher::squeeze() {
    std::erase(listeners_, nullptr);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->setDispatcherIndex(i);
    holes_ = 0;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: refused a listener without %s", listener ? "node" : "listener");
        return;
    }
    if (listener->isRegistered() || !listener->checkAvailable()) {
        log("EventDispatcher: refused a listener that is %s",
            listener->isRegistered() ? "already registered" : "missing its handlers");
        return;
    }
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || fixedPriority == 0 || listener->isRegistered() || !listener->checkAvailable()) {
        log("EventDispatcher: refused a fixed-priority listener (priority %d)", fixedPriority);
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    // A listener registered with another dispatcher (one a reset replaced, say) is that one's to
    // remove: nothing here changes or lets go of it.
    const size_t index = listener->getDispatcherIndex();
    if (index >= listeners_.size() || listeners_[index] != listener) return;
    listeners_[index] = nullptr;
    ++holes_;
    listener->setRegistered(false);
    listener->dispatcher_ = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches().clear();
    --byType_[typeIndex(listener->getType())];
    if (Node* node = listener->getAssociatedNode()) {
        --nodeListenersByType_[typeIndex(listener->getType())];
        unlinkFromNode(listener, node);
        if (!hasOwnListener(node)) listeningOrderValid_ = false;  // the node may go away now
    }
    // A dispatch in progress holds its own references to the listeners it walks.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    EventListener* first = node->listeners_;
    if (first && first->getDispatcher() == this && !first->getNextOfNode()) {
        removeEventListener(first);  // the usual one listener: no list to copy
    } else if (first) {
        for (EventListener* l : ownListeners(node)) removeEventListener(l);
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    if (byType_[typeIndex(type)] == 0) return;
    RefVector<EventListener> doomed;
    for (EventListener* l : listeners_)
        if (l && l->getType() == type) doomed.pushBack(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    RefVector<EventListener> doomed;
    for (EventListener* l : listeners_)
        if (l) doomed.pushBack(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::forEachTargetListener(Node* node, bool recursive, void (*fn)(EventListener*)) {
    if (!node) return;
    for (EventListener* l = node->listeners_; l; l = l->getNextOfNode())
        if (l->getDispatcher() == this) fn(l);
    if (recursive)
        for (Node* child : node->childrenInOrder())
            if (child) forEachTargetListener(child, true, fn);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachTargetListener(node, recursive, [](EventListener* l) { l->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachTargetListener(node, recursive, [](EventListener* l) { l->setPaused(false); });
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered() || listener->getAssociatedNode() || fixedPriority == 0) return;
    listener->setFixedPriority(fixedPriority);
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const { return node && hasOwnListener(node); }

bool EventDispatcher::canReceive(EventListener* listener) const {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    Node* node = listener->getAssociatedNode();
    return node == nullptr || node->isRunning();
}

void EventDispatcher::collectDrawOrder(Node* node, std::vector<Node*>& out) const {
    const auto& children = node->childrenInOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], out);
    if (hasOwnListener(node)) out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

const std::vector<Node*>& EventDispatcher::listeningNodesTopmostFirst() const {
    if (listeningOrderValid_ && listeningOrderGeneration_ == Node::drawOrderGeneration()) return listeningOrder_;
    std::vector<Node*> drawOrder;
    for (Node* root : roots_)
        if (root) collectDrawOrder(root, drawOrder);
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](Node* a, Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    listeningOrder_.assign(drawOrder.rbegin(), drawOrder.rend());
    listeningOrderValid_ = true;
    listeningOrderGeneration_ = Node::drawOrderGeneration();
    return listeningOrder_;
}

RefVector<EventListener> EventDispatcher::orderedListeners(EventListener::Type type) const {
    RefVector<EventListener> ordered;
    const size_t t = typeIndex(type);
    if (byType_[t] == 0) return ordered;
    std::vector<EventListener*> below, above;
    if (byType_[t] > nodeListenersByType_[t]) {
        for (EventListener* l : listeners_) {
            if (!l || l->getType() != type || l->getAssociatedNode()) continue;
            (l->getFixedPriority() < 0 ? below : above).push_back(l);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->getFixedPriority() != b->getFixedPriority() ? a->getFixedPriority() < b->getFixedPriority()
                                                              : a->getArrival() < b->getArrival();
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);

    for (EventListener* l : below) ordered.pushBack(l);
    if (nodeListenersByType_[t] > 0) {
        for (Node* node : listeningNodesTopmostFirst()) {
            for (EventListener* l = node->listeners_; l; l = l->getNextOfNode())
                if (l->getDispatcher() == this && l->getType() == type) ordered.pushBack(l);
        }
    }
    for (EventListener* l : above) ordered.pushBack(l);
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_) return;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }
    EventListener::Type type;
    switch (event->getType()) {
    case Event::Type::KEYBOARD: type = EventListener::Type::KEYBOARD; break;
    case Event::Type::ACCELERATION: type = EventListener::Type::ACCELERATION; break;
    default: return;
    }
    ++dispatchDepth_;
    RefVector<EventListener> ordered = orderedListeners(type);
    for (EventListener* l : ordered) {
        if (!canReceive(l)) continue;
        Node* node = l->getAssociatedNode();
        RefGuard holdNode(node);
        event->setCurrentTarget(node);
        if (type == EventListener::Type::KEYBOARD) {
            auto* k = static_cast<EventListenerKeyboard*>(l);
            auto* e = static_cast<EventKeyboard*>(event);
            auto& handler = e->isPressed() ? k->onKeyPressed : k->onKeyReleased;
            if (handler) {
                auto call = handler;
                call(e->getKeyCode(), event);
            }
        } else {
            auto* a = static_cast<EventListenerAcceleration*>(l);
            auto* e = static_cast<EventAcceleration*>(event);
            if (a->onAccelerationEvent) {
                auto call = a->onAccelerationEvent;
                call(e->getAccelerationPtr(), event);
            }
        }
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
    --dispatchDepth_;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!event || !enabled_) return;
    ++dispatchDepth_;
    const auto code = event->getEventCode();
    RefVector<EventListener> oneByOne = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    RefVector<EventListener> allAtOnce = orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE);
    std::vector<Touch*> unswallowed;

    for (Touch* touch : event->getTouches()) {
        RefGuard holdTouch(touch);
        bool swallowed = false;
        for (EventListener* base : oneByOne) {
            if (event->isStopped()) break;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            auto& claims = l->claimedTouches();
            auto claim = std::find(claims.begin(), claims.end(), touch->getID());
            const bool wasClaimed = claim != claims.end();
            const bool ending = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
            if (!canReceive(l)) {
                // A listener that cannot hear the end must not keep the claim.
                if (wasClaimed && ending) claims.erase(claim);
                continue;
            }
            Node* node = l->getAssociatedNode();
            RefGuard holdNode(node);
            event->setCurrentTarget(node);
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                auto began = l->onTouchBegan;
                claimed = began && began(touch, event);
                if (claimed && l->isRegistered()) l->claimedTouches().push_back(touch->getID());
            } else if (wasClaimed) {
                claimed = true;
                if (ending) claims.erase(claim);
                std::function<void(Touch*, Event*)> handler;
                if (code == EventTouch::EventCode::MOVED) handler = l->onTouchMoved;
                else if (code == EventTouch::EventCode::ENDED) handler = l->onTouchEnded;
                else handler = l->onTouchCancelled;
                if (handler) handler(touch, event);
            }
            if (claimed && l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }

    if (!unswallowed.empty() && !event->isStopped()) {
        for (EventListener* base : allAtOnce) {
            if (!canReceive(base)) continue;
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            Node* node = l->getAssociatedNode();
            RefGuard holdNode(node);
            event->setCurrentTarget(node);
            EventListenerTouchAllAtOnce::Handler handler;
            switch (code) {
            case EventTouch::EventCode::BEGAN: handler = l->onTouchesBegan; break;
            case EventTouch::EventCode::MOVED: handler = l->onTouchesMoved; break;
            case EventTouch::EventCode::ENDED: handler = l->onTouchesEnded; break;
            case EventTouch::EventCode::CANCELLED: handler = l->onTouchesCancelled; break;
            }
            if (handler) handler(unswallowed, event);
            if (event->isStopped()) break;
        }
    }
    event->setCurrentTarget(nullptr);
    --dispatchDepth_;
}

} // namespace engine
