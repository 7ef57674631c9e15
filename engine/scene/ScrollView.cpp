#include "engine/scene/ScrollView.h"

#include <climits>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Menu.h"

namespace engine {

namespace {

constexpr float kGlideFriction = 0.95f;
constexpr float kGlideStop = 1.0f;        // units a frame
constexpr float kAnimationSeconds = 0.15f;

// Every Menu at or under `node`.
void collectMenus(Node* node, std::vector<Menu*>& out) {
    if (auto* menu = dynamic_cast<Menu*>(node)) out.push_back(menu);
    for (Node* child : node->childrenInOrder()) collectMenus(child, out);
}

} // namespace

ScrollView* ScrollView::create() { return create(Director::getInstance()->getWinSize(), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

bool ScrollView::init() { return initWithViewSize(Director::getInstance()->getWinSize(), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) container = Layer::create();
    if (!container) return false;
    container->setIgnoreAnchorPointForPosition(true);
    container->setAnchorPoint(Vec2(0, 0));
    container_ = container;
    addChild(container_);
    viewSize_ = viewSize;
    Node::setContentSize(viewSize_);
    // The listener's node is drawn after the content, so the view is asked before it.
    front_ = Node::create();
    addChild(front_, INT_MAX);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == (listener_ != nullptr)) return;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
        dragging_ = false;
        touch_ = nullptr;
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) {
        onTouchMoved(t, e);
        // A real drag is not a tap on what lies under the finger.
        if (dragging_ && !menusCancelled_ && t == touch_ &&
            (t->getLocation() - t->getStartLocation()).length() > kDragThreshold)
            cancelTouchForMenus(t, e);
    };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, front_);
}

void ScrollView::cancelTouchForMenus(Touch* touch, Event* event) {
    menusCancelled_ = true;
    std::vector<Menu*> menus;
    collectMenus(container_, menus);
    for (Menu* menu : menus) {
        RefGuard hold(menu);
        menu->onTouchCancelled(touch, event);
    }
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
    updateInset();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    removeChild(container_, true);
    container->setIgnoreAnchorPointForPosition(true);
    container->setAnchorPoint(Vec2(0, 0));
    container_ = container;
    addChild(container_);
    setContentOffset(Vec2(), false);
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Node::getContentSize(); }

Vec2 ScrollView::minContainerOffset() const {
    const Size& c = container_->getContentSize();
    return Vec2(viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // A container smaller than the view rests at its top-left (offset min for y, 0 for x).
    auto clampAxis = [](float v, float a, float b) { return a > b ? a : clampf(v, a, b); };
    return Vec2(clampAxis(offset.x, std::min(lo.x, hi.x), hi.x), clampAxis(offset.y, lo.y, hi.y));
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        animating_ = true;
        gliding_ = false;
        animateFrom_ = getContentOffset();
        animateTo_ = offset;
        animateTime_ = 0;
        scheduleUpdate();
        return;
    }
    animating_ = false;
    container_->setPosition(offset);
    reportScroll();
}

void ScrollView::updateInset() {
    if (!container_) return;
    const Vec2 now = getContentOffset(), inside = clampedOffset(now);
    if (inside != now) setContentOffset(inside, false);
}

void ScrollView::reportScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

bool ScrollView::isTouchInside(const Touch* touch) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (!toWorld.isInvertible()) return false;
    const Vec2 local = toWorld.inverse().apply(touch->getLocation());
    return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !isRunning() || touch_) return false;
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    if (!isTouchInside(touch)) return false;
    touch_ = touch;
    dragging_ = true;
    touchMoved_ = false;
    menusCancelled_ = false;
    gliding_ = false;
    animating_ = false;
    scrollDistance_ = Vec2();
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    touchStart_ = touchPoint_;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_ || touch != touch_) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 step = point - touchPoint_;
    touchPoint_ = point;
    if (direction_ == Direction::VERTICAL) step.x = 0;
    else if (direction_ == Direction::HORIZONTAL) step.y = 0;
    else if (direction_ == Direction::NONE) step = Vec2();
    if (step.x == 0 && step.y == 0) return;
    Vec2 next = getContentOffset() + step;
    if (!bounceable_) next = clampedOffset(next);
    touchMoved_ = true;
    scrollDistance_ = next - getContentOffset();
    setContentOffset(next, false);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    if (!dragging_) return;
    dragging_ = false;
    if (touchMoved_ && (std::fabs(scrollDistance_.x) > 0 || std::fabs(scrollDistance_.y) > 0)) {
        gliding_ = true;
        scheduleUpdate();
    } else {
        relocate();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    relocate();
}

void ScrollView::relocate() {
    const Vec2 now = getContentOffset(), inside = clampedOffset(now);
    if (inside != now) setContentOffset(inside, false);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    if (gliding_ || animating_) scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (animating_) {
        animateTime_ += dt;
        const float t = std::min(1.f, animateTime_ / kAnimationSeconds);
        container_->setPosition(animateFrom_ + (animateTo_ - animateFrom_) * t);
        reportScroll();
        if (t >= 1) {
            animating_ = false;
            unscheduleUpdate();
        }
        return;
    }
    if (!gliding_) {
        unscheduleUpdate();
        return;
    }
    const Vec2 next = getContentOffset() + scrollDistance_;
    scrollDistance_ = scrollDistance_ * kGlideFriction;
    const bool outside = clampedOffset(next) != next;
    setContentOffset(outside ? clampedOffset(next) : next, false);
    if (outside || scrollDistance_.length() < kGlideStop) {
        gliding_ = false;
        unscheduleUpdate();
        relocate();
    }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!renderer || !clippingToBounds_) {
        Layer::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    const Rect clip = toWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
    const float z = getGlobalZOrder();
    renderer->addCustom(z, this, [clip](Renderer& r) {
        if (auto* sdl = dynamic_cast<SdlRenderer*>(&r)) sdl->pushClipRect(clip);
    });
    Layer::visit(renderer, parentToWorld, parentFlags);
    renderer->addCustom(z, this, [](Renderer& r) {
        if (auto* sdl = dynamic_cast<SdlRenderer*>(&r)) sdl->popClipRect();
    });
}

} // namespace engine
