#include "engine/scene/Layer.h"

#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"

namespace engine {

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    dropListener(touchListener_);
    dropListener(keyboardListener_);
    dropListener(accelerationListener_);
}

void Layer::dropListener(EventListener*& listener) {
    if (!listener) return;
    getEventDispatcher()->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

void Layer::registerTouchListener() {
    dropListener(touchListener_);
    if (!touchEnabled_) return;
    if (touchMode_ == Touch::DispatchMode::ALL_AT_ONCE) {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        touchListener_ = l;
    } else {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallowsTouches_);
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        touchListener_ = l;
    }
    touchListener_->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    registerTouchListener();
}

void Layer::setTouchMode(Touch::DispatchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    if (touchEnabled_) registerTouchListener();
}

void Layer::setSwallowsTouches(bool swallow) {
    if (swallow == swallowsTouches_) return;
    swallowsTouches_ = swallow;
    if (touchEnabled_) registerTouchListener();
}

bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    dropListener(keyboardListener_);
    if (!enabled) return;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](EventKeyboard::KeyCode k, Event* e) { onKeyPressed(k, e); };
    l->onKeyReleased = [this](EventKeyboard::KeyCode k, Event* e) { onKeyReleased(k, e); };
    keyboardListener_ = l;
    keyboardListener_->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == accelerometerEnabled_) return;
    accelerometerEnabled_ = enabled;
    Device::setAccelerometerEnabled(enabled);
    dropListener(accelerationListener_);
    if (!enabled) return;
    accelerationListener_ = EventListenerAcceleration::create([this](Acceleration* a, Event* e) { onAcceleration(a, e); });
    accelerationListener_->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(accelerationListener_, this);
}

void Layer::setAccelerometerInterval(double seconds) { Device::setAccelerometerInterval(seconds); }

void Layer::onAcceleration(Acceleration*, Event*) {}

} // namespace engine
