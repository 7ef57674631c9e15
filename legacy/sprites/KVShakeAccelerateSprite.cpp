/*
 * Samples and reports run on separate paths: the listener only stores a reading through
 * didAccelerate, and the frame update compares the stored reading with the thresholds and calls
 * the delegate. The on/off flag outlives a stay in the scene, while the listener exists only
 * inside it, so onEnter, onExit and setAccelerometerEnabled work together to keep the two in step.
 * The arrows are a separate part, children of the sprite's parent moved by a named timer that runs
 * until stopAccelerateTipAction.
 */
#include "legacy/sprites/KVShakeAccelerateSprite.h"

#include <cmath>

#include "engine/core/Device.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/core/Touch.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

namespace {
const char* const kArrowTick = "KVShakeAccelerateSprite.arrows";
}

KVShakeAccelerateSprite* KVShakeAccelerateSprite::spriteWithFileName(const char* file) {
    auto* sprite = file ? createSpriteFromFile<KVShakeAccelerateSprite>(file) : nullptr;
    if (!sprite || !sprite->initSprite()) return nullptr;
    return sprite;
}

KVShakeAccelerateSprite::~KVShakeAccelerateSprite() = default;

bool KVShakeAccelerateSprite::initSprite() {
    delegate_ = nullptr;
    accelerometerEnabled_ = false;
    xValue_ = yValue_ = zValue_ = 0;
    xThreshold_ = yThreshold_ = zThreshold_ = kThreshold;
    leftArrow_ = rightArrow_ = nullptr;
    leftArrowBase_ = rightArrowBase_ = Vec2::ZERO;
    scheduleUpdate();
    return true;
}

void KVShakeAccelerateSprite::addAccelerationListener() {
    // Dropping the old listener first keeps at most one registered, so no sample is delivered
    // twice.
    removeAccelerationListener();
    accelerationListener_ =
        EventListenerAcceleration::create([this](Acceleration* a, Event* e) { didAccelerate(a, e); });
    // The callback captures this, so the listener must not outlive the sprite; onExit takes it
    // away.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(accelerationListener_.get(), this);
    Device::setAccelerometerEnabled(true);
}

void KVShakeAccelerateSprite::removeAccelerationListener() {
    if (!accelerationListener_) return;
    getEventDispatcher()->removeEventListener(accelerationListener_.get());
    accelerationListener_.reset();
}

void KVShakeAccelerateSprite::onEnter() {
    Sprite::onEnter();
    // A flag turned on before the first entry, or kept across a departure, takes samples again.
    if (accelerometerEnabled_) addAccelerationListener();
}

void KVShakeAccelerateSprite::onExit() {
    Sprite::onExit();
    removeAccelerationListener();
}

// Asking for the present state changes nothing. Outside the scene only the flag is kept, and
// onEnter acts on it later.
void KVShakeAccelerateSprite::setAccelerometerEnabled(bool on) {
    if (on == accelerometerEnabled_) return;
    accelerometerEnabled_ = on;
    if (!isRunning()) return;
    if (on) addAccelerationListener();
    else removeAccelerationListener();  // the device sensor stays on
}

void KVShakeAccelerateSprite::setTouchEnabled(bool) {}

bool KVShakeAccelerateSprite::onTouchBegan(Touch*, Event*) { return true; }

Vec2 KVShakeAccelerateSprite::getPointInParentNode(Touch* touch, Node* node) const {
    return node->convertToNodeSpace(touch->getLocation());
}

Rect KVShakeAccelerateSprite::getRect() const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height);
}

// A sample of -1.6 g on x is stored as -160, which passes the threshold of 150 by its absolute
// value; a device at rest reads about 100 in total and stays below.
void KVShakeAccelerateSprite::didAccelerate(Acceleration* acceleration, Event*) {
    if (!acceleration || !accelerometerEnabled_) return;
    xValue_ = static_cast<float>(acceleration->x * 100.0);
    yValue_ = static_cast<float>(acceleration->y * 100.0);
    zValue_ = static_cast<float>(acceleration->z * 100.0);
}

void KVShakeAccelerateSprite::update(float) {
    if (!accelerometerEnabled_) return;
    // The reading is not cleared after a report, so one strong sample reports on every frame until
    // a calmer one replaces it or the flag goes off.
    if (std::fabs(xValue_) >= xThreshold_ || std::fabs(yValue_) >= yThreshold_ || std::fabs(zValue_) >= zThreshold_) {
        if (delegate_) delegate_->didShakeSprite(this);
    }
}

void KVShakeAccelerateSprite::startAccelerateTipAction() {
    Sprite* left = Sprite::create("zzgc_gj_jt_1.png");
    Sprite* right = Sprite::create("zzgc_gj_jt_2.png");
    // Without a parent (or a picture) there is no place for the arrows: none is kept.
    if (!left || !right || !getParent()) return;
    const Vec2 at = getPosition();
    const Size size = getContentSize();
    leftArrow_ = left;
    rightArrow_ = right;
    // The arrows belong to the parent, so their places are in its coordinates. For a sprite at
    // (100, 200) sized 50 by 100 the left base is (70, 200) and the right one (130, 220).
    leftArrowBase_ = Vec2(at.x - 0.6f * size.width, at.y);
    rightArrowBase_ = Vec2(at.x + 0.6f * size.width, at.y + 0.2f * size.height);
    getParent()->addChild(leftArrow_, kArrowZOrder);
    getParent()->addChild(rightArrow_, kArrowZOrder);
    leftArrow_->setPosition(leftArrowBase_);
    rightArrow_->setPosition(rightArrowBase_);
    arrowSwingLimit_ = kArrowSwingLimit;
    arrowOffset_ = 0;
    arrowFalling_ = true;
    schedule([this](float dt) { updateTipSpritePosition(dt); }, 0.01f, kArrowTick);
}

// Stopping only ends the timer and hides the arrows; they remain children of the parent.
void KVShakeAccelerateSprite::stopAccelerateTipAction() {
    unschedule(kArrowTick);
    // Before a start there are no arrows to hide.
    if (leftArrow_) leftArrow_->setVisible(false);
    if (rightArrow_) rightArrow_->setVisible(false);
}

// The offset runs 0, 1, ... 30, then back to 0, one point per tick. The turns are found by
// equality, which works because the step is 1 and the limit a whole number.
void KVShakeAccelerateSprite::updateTipSpritePosition(float) {
    arrowOffset_ += arrowFalling_ ? 1 : -1;
    if (arrowOffset_ == arrowSwingLimit_) arrowFalling_ = false;
    else if (arrowOffset_ == 0) arrowFalling_ = true;
    // The offset counts downwards, so it is negated for an upward y axis.
    const Vec2 drop(0, static_cast<float>(-arrowOffset_));
    if (leftArrow_) leftArrow_->setPosition(leftArrowBase_ + drop);
    if (rightArrow_) rightArrow_->setPosition(rightArrowBase_ + drop);
}
