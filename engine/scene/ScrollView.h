// A window onto a larger container that the finger drags. The view is viewSize units, its
// lower-left corner at its position; the container (a window-sized Layer unless one is given)
// sits at the content offset, between minContainerOffset() (the far end shown) and (0, 0).
// Drawing is clipped to the view.
//
// Touches: the view has its own one-by-one listener that does not swallow. It sits in front of
// the view's content, so each phase of a touch reaches the view before the menus inside it:
// began, moved, ended, cancelled. The handlers are virtual and their base versions scroll.
// A touch that has moved more than kDragThreshold units while the view drags is a drag: the
// view cancels it for every Menu inside its container at that moment, so no cell fires on the
// end (the menus ignore the rest of that touch); a touch that stays within the threshold is a
// tap and the menus fire as usual. A subclass may also disable its cells while dragging and
// enable them in its onTouchEnded: by then any drag has already been taken from the menus.
//
// After a drag the content glides and slows, then settles inside its bounds. Setting the offset
// without animation reports a scroll to the delegate at once.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/ScrollViewDelegate.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    static constexpr float kDragThreshold = 5;

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // The container's size: how far there is to scroll.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }

    // Animated: the content moves there over 0.15 s and reports each step.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Recomputes the bounds after the container or view changed and puts the content inside.
    void updateInset();

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    // Off: the view's own listener goes (a subclass routing touches itself); on: it comes back.
    void setTouchEnabled(bool enabled) override;
    bool hasOwnTouchListener() const { return listener_ != nullptr; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags = 0) override;
    void onEnter() override;
    void update(float dt) override;

protected:
    // Takes the touch away from every Menu inside the container (a drag is not a tap).
    void cancelTouchForMenus(Touch* touch, Event* event);
    bool isTouchInside(const Touch* touch) const;
    Vec2 clampedOffset(const Vec2& offset) const;
    void reportScroll();
    void relocate();

    Size viewSize_;
    Node* container_ = nullptr;
    Node* front_ = nullptr;  // the listener's node, drawn after the container
    EventListenerTouchOneByOne* listener_ = nullptr;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::BOTH;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool menusCancelled_ = false;
    Touch* touch_ = nullptr;  // the touch being followed (not retained; compared only)
    Vec2 touchPoint_;         // last finger point, in the view's space
    Vec2 touchStart_;
    Vec2 scrollDistance_;     // last step of the drag, for gliding
    bool gliding_ = false;
    bool animating_ = false;
    Vec2 animateFrom_, animateTo_;
    float animateTime_ = 0;
};

} // namespace engine
