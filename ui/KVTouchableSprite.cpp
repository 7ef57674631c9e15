#include "ui/KVTouchableSprite.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "ui/RMUtilities.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

namespace {

bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace

KVTouchableSprite* KVTouchableSprite::create(const std::string& fileName) {
    auto* sprite = createSpriteFromFile<KVTouchableSprite>(fileName);
    if (!sprite || !sprite->initSprite()) return nullptr;
    return sprite;
}

KVTouchableSprite::~KVTouchableSprite() { dropListener(); }

bool KVTouchableSprite::initSprite() {
    touchEnabled_ = true;
    dragging_ = false;
    lastTouchPoint_ = Vec2::ZERO;
    customRect_ = Rect::ZERO;
    hasCustomRect_ = false;
    moveDelegateOnExit_ = true;
    touchableSpritePriority_ = 1;
    needUsedToolLevel_ = -1;
    return true;
}

void KVTouchableSprite::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) dragging_ = false;
}

void KVTouchableSprite::setRect(const Rect& rect) {
    customRect_ = rect;
    hasCustomRect_ = true;
}

Rect KVTouchableSprite::getRect() const {
    if (hasCustomRect_) return customRect_;
    const Size& size = getContentSize();
    const float minSide = shouldShowHighRetinaImages() ? 100.0f : 50.0f;
    const float w = std::max(size.width, minSide);
    const float h = std::max(size.height, minSide);
    return Rect(-(w - size.width) / 2, -(h - size.height) / 2, w, h);
}

bool KVTouchableSprite::shouldShowHighRetinaImages() { return RMUtilities::shouldShowHighRetinaImages(); }

bool KVTouchableSprite::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_) return false;
    // One finger at a time: a second finger on a sprite being dragged is not claimed, so it can
    // neither start the drag again nor move or end the first finger's drag.
    if (dragging_) return false;
    if (!isShownWithAncestors(this)) return false;
    const Vec2 inSelf = RMUtilities::getPointInParentNode(touch, this);
    const Vec2 inParent = RMUtilities::getPointInParentNode(touch, getParent());
    dragging_ = getRect().containsPoint(inSelf);
    if (!dragging_) return false;
    if (delegate_) {
        delegate_->didStartMovingSprite(this);
        delegate_->didStartMovingSpriteWithTouch(this, touch);
    }
    lastTouchPoint_ = inParent;
    return true;
}

void KVTouchableSprite::onTouchMoved(Touch* touch, Event*) {
    if (!touchEnabled_) return;
    const Vec2 p = RMUtilities::getPointInParentNode(touch, getParent());
    if (!dragging_) return;
    setPosition(getPosition() + (p - lastTouchPoint_));
    lastTouchPoint_ = p;
    if (delegate_) {
        delegate_->didMoveSprite(this);
        delegate_->didMoveSpriteWithTouch(this, touch);
    }
}

void KVTouchableSprite::onTouchEnded(Touch* touch, Event*) { endDrag(touch); }

void KVTouchableSprite::onTouchCancelled(Touch* touch, Event*) { endDrag(touch); }

void KVTouchableSprite::endDrag(Touch* touch) {
    if (!touchEnabled_ || !dragging_) return;
    dragging_ = false;
    if (delegate_) {
        delegate_->didEndMovingSprite(this);
        delegate_->didEndMovingSpriteWithTouch(this, touch);
    }
}

void KVTouchableSprite::onEnter() {
    Sprite::onEnter();
    // One listener per stay in the running scene; an earlier one is dropped first.
    dropListener();
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void KVTouchableSprite::onExit() {
    // The listener goes, and with it the finger of a drag in progress: the next touch after the
    // sprite enters again starts a drag of its own.
    dragging_ = false;
    dropListener();
    Sprite::onExit();
}

void KVTouchableSprite::dropListener() {
    if (!listener_) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_.reset();
}
