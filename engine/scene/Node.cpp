#include "engine/scene/Node.h"

#include <algorithm>
#include <limits>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
// Arrival numbers keep equal-z children in the order they came (and were reordered) in.
uint64_t g_nextArrival = 1;
uint64_t g_drawOrderGeneration = 0;

// For log lines: the name when there is one, else the tag, else the address.
std::string describe(const Node* node) {
    if (!node->getName().empty()) return "\"" + node->getName() + "\"";
    if (node->getTag() != Node::INVALID_TAG) return format("the node tagged %d", node->getTag());
    return format("an unnamed node (%p)", static_cast<const void*>(node));
}

// The inverse of a transform, or, when it is singular (a zero scale on the way), one that sends
// every point to the lowest float in both coordinates: finite, but left of and below any
// rectangle the game builds, so nothing is hit through a node that has no area on screen, and
// the difference of two such points is 0 (a drag through it moves nothing).
AffineTransform inverseOrNowhere(const AffineTransform& t) {
    if (t.isInvertible()) return t.inverse();
    const float lowest = std::numeric_limits<float>::lowest();
    return {0, 0, 0, 0, lowest, lowest};
}
// A walk over many siblings asks for the one a few places ahead while it works on this one, so
// a large tree does not wait on memory for each node in turn (the fields walks read sit in the
// node's first two cache lines).
constexpr size_t kFetchAhead = 4;
void fetchAhead(const std::vector<Node*>& siblings, size_t i) {
    if (i + kFetchAhead >= siblings.size() || !siblings[i + kFetchAhead]) return;
    const char* ahead = reinterpret_cast<const char*>(siblings[i + kFetchAhead]);
    __builtin_prefetch(ahead);
    __builtin_prefetch(ahead + 64);
}

// The children their parents let go of while holding them, as (parent, child), in the order
// they were removed. The game thread's, as the tree is.
std::vector<std::pair<Node*, Node*>> g_letGoWhileHeld;
} // namespace

// One call out from a node over its children: holds the node itself (a call may drop its last
// reference) and, when the outermost such call ends, releases the children it let go of
// meanwhile, in the order they were removed.
class Node::HoldingChildren {
public:
    explicit HoldingChildren(Node* parent) : parent_(parent), mark_(g_letGoWhileHeld.size()) {
        parent_->retain();
        ++parent_->holdingChildren_;
    }
    ~HoldingChildren() {
        if (--parent_->holdingChildren_ == 0 && g_letGoWhileHeld.size() > mark_) releaseLetGo();
        parent_->release();
    }
    HoldingChildren(const HoldingChildren&) = delete;
    HoldingChildren& operator=(const HoldingChildren&) = delete;

private:
    // Every child this parent let go of lies past mark_ (the outermost call began there); the
    // others' entries stay, in order, for their own parents' calls.
    void releaseLetGo() {
        std::vector<Node*> mine;
        size_t kept = mark_;
        for (size_t i = mark_; i < g_letGoWhileHeld.size(); ++i) {
            if (g_letGoWhileHeld[i].first == parent_) mine.push_back(g_letGoWhileHeld[i].second);
            else g_letGoWhileHeld[kept++] = g_letGoWhileHeld[i];
        }
        g_letGoWhileHeld.resize(kept);
        for (size_t i = 0; i < mine.size(); ++i) {
            fetchAhead(mine, i);
            mine[i]->release();
        }
    }

    Node* parent_;
    size_t mark_;
};

// Calls `fn` on each child in z order as the walk began: a call may remove, reorder or free any
// of them, and children added meanwhile wait for the next walk.
template <typename Fn>
void Node::forEachChild(Fn fn) {
    if (children_.empty()) return;
    std::vector<Node*> children = childrenInOrder();
    HoldingChildren hold(this);
    for (size_t i = 0; i < children.size(); ++i) {
        fetchAhead(children, i);
        fn(children[i]);
    }
}

void Node::letGoOfChild(Node* child) {
    if (holdingChildren_ > 0) {
        g_letGoWhileHeld.emplace_back(this, child);
    } else {
        child->release();
    }
}

Node::Node() = default;

Node* Node::create() { return createWithInit<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // A node released without cleanup must leave nothing behind that points at it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    // Every listener of the node, whichever dispatcher holds it (one a reset replaced, say).
    while (EventListener* listener = listeners_) {
        if (EventDispatcher* dispatcher = listener->getDispatcher()) dispatcher->removeEventListener(listener);
        if (!ENGINE_CHECK(listeners_ != listener, "a dying node's listener leaves its dispatcher"))
            listeners_ = listener->getNextOfNode();
    }
    std::vector<Node*> children;
    children.swap(children_);
    childHoles_ = 0;
    ++g_drawOrderGeneration;
    for (size_t i = 0; i < children.size(); ++i) {
        fetchAhead(children, i);
        if (!children[i]) continue;
        children[i]->parent_ = nullptr;
        children[i]->release();
    }
    if (userObject_) userObject_->release();
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

void Node::setUserObject(Ref* object) {
    if (object == userObject_) return;
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- children ----------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node: addChild(null) ignored");
        return;
    }
    if (child->parent_) {
        log("Node: addChild of a node that already has a parent ignored");
        return;
    }
    if (child == this) {
        log("Node: a node cannot be its own child");
        return;
    }
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == child) {
            // Taking an ancestor as a child would close a loop that every parent walk
            // (transforms, visibility, hit tests) would follow for ever.
            log("Node: refused to add %s under %s: it is an ancestor of it", describe(child).c_str(),
                describe(this).c_str());
            return;
        }
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
    child->parent_ = this;
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        RefGuard hold(child);
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->localZOrder_ = z;
    child->orderOfArrival_ = g_nextArrival++;
    child->indexInParent_ = static_cast<uint32_t>(children_.size());
    children_.push_back(child);
    reorderDirty_ = true;
    ++g_drawOrderGeneration;
}

uint64_t Node::drawOrderGeneration() { return g_drawOrderGeneration; }

void Node::setGlobalZOrder(float z) {
    globalZOrder_ = z;
    ++g_drawOrderGeneration;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : childrenInOrder())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : childrenInOrder())
        if (child->name_ == name) return child;
    log("Node: no child named \"%s\"", name.c_str());
    return nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, child->indexInParent_, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    HoldingChildren hold(this);
    // Only what is running exits: a child a sibling's onEnter removed before its own turn never
    // entered.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit or cleanup may have moved the child (and sorting may have moved its place).
    if (child->parent_ != this) return;
    index = child->indexInParent_;
    if (!ENGINE_CHECK(index < children_.size() && children_[index] == child, "a child is where its parent keeps it"))
        return;
    children_[index] = nullptr;
    ++childHoles_;
    ++g_drawOrderGeneration;
    child->parent_ = nullptr;
    letGoOfChild(child);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    forEachChild([this, cleanup](Node* child) { removeChild(child, cleanup); });
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    reorderDirty_ = true;
    ++g_drawOrderGeneration;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!reorderDirty_ && childHoles_ == 0) return;
    if (childHoles_ > 0) {
        std::erase(children_, nullptr);
        childHoles_ = 0;
    }
    if (reorderDirty_) {
        std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
            return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                      : a->orderOfArrival_ < b->orderOfArrival_;
        });
        reorderDirty_ = false;
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = static_cast<uint32_t>(i);
}

void Node::sortAllChildren() { sortChildrenIfNeeded(); }

const std::vector<Node*>& Node::childrenInOrder() const {
    sortChildrenIfNeeded();
    return children_;
}

RefVector<Node> Node::getChildren() const {
    sortChildrenIfNeeded();
    RefVector<Node> snapshot;
    for (size_t i = 0; i < children_.size(); ++i) {
        fetchAhead(children_, i);
        snapshot.pushBack(children_[i]);
    }
    return snapshot;
}

// --- geometry ----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // translate(position) * rotate * scale * translate(-anchor); nodes that ignore the
        // anchor for their position turn and scale about it all the same.
        Vec2 at = position_;
        if (ignoreAnchorPointForPosition_) at += anchorPointInPoints_;
        AffineTransform t = AffineTransform::translation(at.x, at.y);
        if (rotation_ != 0) t = t.concat(AffineTransform::rotation(rotation_));
        if (scaleX_ != 1 || scaleY_ != 1) t = t.concat(AffineTransform::scale(scaleX_, scaleY_));
        if (anchorPointInPoints_ != Vec2::ZERO)
            t = t.concat(AffineTransform::translation(-anchorPointInPoints_.x, -anchorPointInPoints_.y));
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return inverseOrNowhere(getNodeToParentTransform()); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return inverseOrNowhere(getNodeToWorldTransform()); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

// --- opacity and colour ------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* child : childrenInOrder()) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    const uint8_t passOn = enabled ? displayedOpacity_ : 255;
    for (Node* child : childrenInOrder()) child->updateDisplayedOpacity(passOn);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (cascadeColor_)
        for (Node* child : childrenInOrder()) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B passOn = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : childrenInOrder()) child->updateDisplayedColor(passOn);
}

// --- life cycle --------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resume();
    forEachChild([this](Node* child) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChild([this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    pause();
    running_ = false;
    forEachChild([this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    forEachChild([](Node* child) { child->cleanup(); });
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction(null) ignored");
        return nullptr;
    }
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling --------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// --- drawing -----------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    sortChildrenIfNeeded();
    // Index walk over a stable list: drawing does not call out to game code.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        fetchAhead(children_, i);
        children_[i]->visit(renderer, toWorld, parentFlags);
    }
    draw(renderer, toWorld, parentFlags);
    for (; i < children_.size(); ++i) {
        fetchAhead(children_, i);
        children_[i]->visit(renderer, toWorld, parentFlags);
    }
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

} // namespace engine
