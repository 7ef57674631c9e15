#include "ui/RMPopLayer.h"

#include "services/SizeDevice.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace RMUI {

namespace {

bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace

RMPopLayer* RMPopLayer::create() { return createWithInit<RMPopLayer>(); }

bool RMPopLayer::init() {
    registerTouches();
    if (!LayerColor::init()) return false;
    const float w = kSizeDevice.width;
    const float h = kSizeDevice.height;
    backgroundSprite_ = nullptr;
    touchFrame_ = Rect(0, h, w, h);
    unTouchFrame_ = Rect(-w, -h, 0, 0);
    isSelfDismiss_ = true;
    target_ = nullptr;
    onExitSelector_ = nullptr;
    onEnterSelector_ = nullptr;
    return true;
}

void RMPopLayer::registerTouches() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void RMPopLayer::closeView(Node*) { removeFromParent(); }

void RMPopLayer::onEnter() {
    LayerColor::onEnter();
    if (target_ && onEnterSelector_) (target_->*onEnterSelector_)(this);
}

void RMPopLayer::onExit() {
    LayerColor::onExit();
    if (target_ && onExitSelector_) (target_->*onExitSelector_)(this);
}

void RMPopLayer::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference; the background sprite still has to go.
    RefGuard keep(this);
    if (getParent()) LayerColor::removeFromParentAndCleanup(cleanup);
    if (backgroundSprite_ && backgroundSprite_->getParent()) backgroundSprite_->removeFromParentAndCleanup(true);
}

bool RMPopLayer::onTouchBegan(Touch*, Event*) {
    log("testScene:: onTouchBegan event");
    if (!isShownWithAncestors(this)) return false;
    if (isSelfDismiss_) removeFromParent();
    return true;
}

void RMPopLayer::onTouchMoved(Touch*, Event*) { log("testScene:: onTouchMoved event"); }

void RMPopLayer::onTouchEnded(Touch*, Event*) { log("testScene:: onTouchEnded event"); }

void RMPopLayer::onTouchCancelled(Touch*, Event*) {}

} // namespace RMUI
