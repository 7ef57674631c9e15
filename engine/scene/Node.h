// The scene-graph node: a transform, children ordered by z, and the node's share of the
// director's services (actions, timers, per-frame update, input listeners).
//
// Units are design units, origin bottom-left, y up; rotation in degrees, positive clockwise.
// node-to-parent = translate(position) * rotate * scale * translate(-anchorInPoints); nodes that
// ignore the anchor for their position (scenes, layers, menus) keep their lower-left corner at
// their position. A node that is not running has its actions, timers, update and listeners
// paused; they start when it enters the running scene. Cleanup stops them for good.
//
// Threads: game thread only, every call (work from other threads goes through
// Scheduler::performFunctionInGameThread). Ownership: a parent retains its children; pointers
// passed in are borrowed unless a call says it retains them, and pointers returned are borrowed
// (retain, or hold in a RefPtr, to keep one past the frame or past its removal). Removing one
// child, or all of them, costs what is removed, not the number of siblings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class EventListener;
struct NodeActions;
class Renderer;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    Node();
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children -------------------------------------------------------------------------
    // Retains the child; enters it at once when this node runs. Refused with a log line: null,
    // a child that has a parent, this node itself, or one of its ancestors.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Borrowed; null when no child has the tag.
    virtual Node* getChildByTag(int tag) const;
    // A miss gives null and a log line naming what was asked for.
    Node* getChildByName(const std::string& name) const;
    // A miss does nothing.
    virtual void removeChildByTag(int tag, bool cleanup = true);
    // Exits the child if it runs, cleans it up when asked, then releases it (which may free it;
    // a caller that goes on using it holds a reference first). O(1) in the number of siblings.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    // Virtual so a node (a modal layer) can refuse or defer its own removal.
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child after every child that has the new z already.
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts by (local z, arrival); done lazily before drawing, dispatch and getChildren().
    virtual void sortAllChildren();
    // Borrowed (a child does not hold its parent).
    Node* getParent() const { return parent_; }
    virtual void setParent(Node* parent) { parent_ = parent; }
    // A retained snapshot in z order: safe to iterate while children are removed.
    RefVector<Node> getChildren() const;
    size_t getChildrenCount() const { return children_.size() - childHoles_; }
    // The live list in z order, borrowed, for engine walks that do not call out (a removal
    // while walking it leaves a null in its place).
    const std::vector<Node*>& childrenInOrder() const;

    // --- identity -------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A retained user object, released when replaced or with the node.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- z order --------------------------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return localZOrder_; }
    // Orders drawing and touch before local order (overlays use the largest float).
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // Grows whenever the drawing order of any tree may have changed (a child added, removed or
    // reordered, a global z set), so walkers of the order can keep theirs until it moves.
    static uint64_t drawOrderGeneration();

    // --- geometry -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const { *x = position_.x; *y = position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // Scenes, layers and menus place their lower-left corner at their position.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- opacity and colour (cascade only when switched on) --------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms -----------------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    // The inverses. Through a singular transform (zero scale on the node or an ancestor) they
    // send every point to (lowest float, lowest float), far outside any rectangle, so the
    // conversions below never put a point inside a node that has no area on screen.
    AffineTransform getParentToNodeTransform() const;
    // Through every ancestor, whether or not the node runs.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- life cycle -----------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Recurse to the children; enter resumes the node's actions, timers and listeners.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers and removes listeners of this node and its descendants.
    virtual void cleanup();
    // Freezes what the node has now; things added afterwards run.
    virtual void pause();
    virtual void resume();

    // --- actions --------------------------------------------------------------------------
    // The action manager retains the action and this node while the action runs; returns the
    // action (borrowed). Stopping costs the node's own actions, not every running one.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling -----------------------------------------------------------------------
    // The scheduler keeps the callbacks (and what they capture) until unscheduled or cleaned
    // up; it does not retain the node, whose destructor unschedules everything of it.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // --- drawing --------------------------------------------------------------------------
    // Draws negative-z children, then the node, then the rest; invisible nodes are skipped.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags = 0);
    // The node's own picture; a plain node draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags);

    // The director's services this node uses (the director's by default), borrowed.
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    void markTransformDirty() { transformDirty_ = true; }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);

private:
    friend class ActionManager;
    friend class EventDispatcher;

    // Drops the holes removals left and sorts when needed; every walk of children_ that calls
    // out goes through it first.
    void sortChildrenIfNeeded() const;

    // While a call runs out from this node over its children (a walk, a removal), a child it
    // removes is let go of only when the outermost such call ends: no call meets a freed child,
    // and no child is retained one by one for it.
    class HoldingChildren;
    template <typename Fn>
    void forEachChild(Fn fn);
    void letGoOfChild(Node* child);

    // What every walk of the tree reads (drawing, enter and exit, cleanup, dispatch) comes
    // first, beside the reference count, so a walk over many nodes touches few cache lines of
    // each; the rest follows.
    Node* parent_ = nullptr;
    // Each retained; sorted lazily. A removal leaves a null in its place (so removing one child,
    // or all of them one by one, costs O(1) each); the holes go before the next ordered walk.
    mutable std::vector<Node*> children_;
    // What the action manager keeps for this node, and the first of its input listeners (each
    // links to the next), set and cleared by the manager and the dispatchers, so they reach
    // them without a lookup by address.
    NodeActions* actions_ = nullptr;
    EventListener* listeners_ = nullptr;
    mutable uint32_t childHoles_ = 0;
    mutable uint32_t indexInParent_ = 0;  // place in the parent's children_
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    mutable bool reorderDirty_ = false;
    mutable bool transformDirty_ = true;
    uint16_t holdingChildren_ = 0;  // calls out over the children now running (see above)
    mutable AffineTransform transform_;

protected:
    bool visible_ = true;
    bool running_ = false;
    bool ignoreAnchorPointForPosition_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    Vec2 position_;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;

private:
    uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    std::string name_;
};

} // namespace engine
