/*
 * Turns a sprite towards a low angle until it counts as poured out, and reports this to a
 * delegate. There are two ways there: tilting the device moves it one step per acceleration event,
 * while a touch on it runs a timed turn to the end. Either way, both inputs are switched off once
 * pouring is settled, so the other cannot interfere. The angle range has to be set through
 * setPourOutAngleRange first, as it starts at zero. Listeners exist only while the sprite is in a
 * running scene. A separate swinging arrow can be shown as a hint.
 */
#include "legacy/sprites/KVPourOutAccelerateSprite.h"

#include <cmath>

#include "engine/actions/ActionRotate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

namespace {
// Starting and stopping the arrow's tick must use the same key, or unschedule would not find it.
const char* const kTipTick = "KVPourOutAccelerateSprite.tip";
}

KVPourOutAccelerateSprite* KVPourOutAccelerateSprite::spriteWithFileName(const char* file) {
    auto* sprite = file ? createSpriteFromFile<KVPourOutAccelerateSprite>(file) : nullptr;
    if (!sprite || !sprite->initSprite()) return nullptr;
    return sprite;
}

KVPourOutAccelerateSprite::~KVPourOutAccelerateSprite() = default;

bool KVPourOutAccelerateSprite::initSprite() {
    delegate_ = nullptr;
    tipSprite_ = nullptr;
    touchEnabled_ = true;
    accelerometerEnabled_ = true;
    orientation_ = kPourOutOrientationDefault;
    mode_ = kPourOutModeTilt;
    // With all three angles at zero, tilting has no room to turn the sprite until a range is set.
    lowAngle_ = highAngle_ = targetAngle_ = 0;
    rotationStep_ = kRotationStep;
    targetThreshold_ = kTargetThreshold;
    // This switches the device's sensor itself; accelerometerEnabled_ only decides whether this
    // sprite listens. The interval asks for one reading per frame.
    Device::setAccelerometerEnabled(true);
    Device::setAccelerometerInterval(Director::getInstance()->getAnimationInterval());
    return true;
}

// --- listeners -------------------------------------------------------------------------------

void KVPourOutAccelerateSprite::addTouchListener() {
    // Dropping a previous listener first keeps a repeated call from registering two, which would
    // handle each touch twice.
    removeTouchListener();
    touchListener_ = EventListenerTouchOneByOne::create();
    // Touches are passed on, which matters because onTouchBegan returns true even for a touch
    // outside the sprite.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void KVPourOutAccelerateSprite::removeTouchListener() {
    if (!touchListener_) return;
    getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
}

void KVPourOutAccelerateSprite::addAccelerationListener() {
    removeAccelerationListener();
    accelerationListener_ =
        EventListenerAcceleration::create([this](Acceleration* a, Event* e) { didAccelerate(a, e); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(accelerationListener_.get(), this);
}

void KVPourOutAccelerateSprite::removeAccelerationListener() {
    if (!accelerationListener_) return;
    getEventDispatcher()->removeEventListener(accelerationListener_.get());
    accelerationListener_.reset();
}

void KVPourOutAccelerateSprite::onEnter() {
    if (touchEnabled_) addTouchListener();
    Sprite::onEnter();
    if (accelerometerEnabled_) addAccelerationListener();
}

void KVPourOutAccelerateSprite::onExit() {
    removeTouchListener();
    Sprite::onExit();
    removeAccelerationListener();
}

void KVPourOutAccelerateSprite::setTouchEnabled(bool on) {
    // Returning early on an unchanged flag spares a needless change of listener. While the sprite
    // runs, flag and listener change together here.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    // Before the sprite runs the flag is only kept; entering the scene follows it.
    if (!isRunning()) return;
    if (on) addTouchListener();
    else removeTouchListener();
}

void KVPourOutAccelerateSprite::setAccelerometerEnabled(bool on) {
    if (on == accelerometerEnabled_) return;
    accelerometerEnabled_ = on;
    if (!isRunning()) return;
    if (on) addAccelerationListener();
    else removeAccelerationListener();
}

// --- geometry --------------------------------------------------------------------------------

Vec2 KVPourOutAccelerateSprite::getPointInParentNode(Touch* touch, Node* node) const {
    // The result is in the space of the node passed in, not of its parent. onTouchBegan passes the
    // sprite itself, which fits getRect, whose origin is 0,0, and makes the hit area turn with the
    // sprite.
    return node->convertToNodeSpace(touch->getLocation());
}

Rect KVPourOutAccelerateSprite::getRect() const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height);
}

// Angles are in degrees, with low not above high. The start should lie between them, because
// didAccelerate turns the sprite only while its rotation is within the range. Tilt targets are
// negative, so a range such as -90 to 0 suits them.
void KVPourOutAccelerateSprite::setPourOutAngleRange(float start, float low, float high) {
    if (orientation_ != kPourOutOrientationDefault) return;
    setRotation(start);
    lowAngle_ = low;
    highAngle_ = high;
}

void KVPourOutAccelerateSprite::setSpritePourOutMode(PourOutModeEnum mode) {
    mode_ = mode;
    if (mode == kPourOutModeTilt) {
        accelerometerEnabled_ = true;
        touchEnabled_ = false;
    } else if (mode == kPourOutModePouring) {
        // The setters are used so that listeners of a running sprite are removed at once, not just
        // the flags cleared.
        setTouchEnabled(false);
        setAccelerometerEnabled(false);
    }
}

// --- input -----------------------------------------------------------------------------------

bool KVPourOutAccelerateSprite::onTouchBegan(Touch* touch, Event*) {
    if (getRect().containsPoint(getPointInParentNode(touch, this))) {
        // Dividing the distance by a fixed speed makes the turn equally fast from any starting
        // angle: from -30 to -90 it takes two thirds of the time it takes from 0.
        const float seconds = std::fabs(getRotation() - lowAngle_) / kTouchPourDegreesPerSecond;
        runAction(Sequence::create(RotateTo::create(seconds, lowAngle_),
                                   CallFunc::create([this] { startSpritePourOutInTouchCallFunc(); })));
        // With both inputs off, a second touch cannot start another turn and tilting cannot work
        // against this one. The delegate hears of the pour only when the turn ends.
        setSpritePourOutMode(kPourOutModePouring);
    }
    return true;
}

// Each event does two things: it may choose a new target angle, then it moves the rotation at most
// one step towards the target. The sprite therefore follows a sudden tilt gradually.
void KVPourOutAccelerateSprite::didAccelerate(Acceleration* acceleration, Event*) {
    if (!acceleration || !accelerometerEnabled_ || mode_ != kPourOutModeTilt ||
        orientation_ != kPourOutOrientationDefault)
        return;
    // A reading of zero or more leaves the target alone, and the sprite goes on turning towards
    // the last one.
    if (acceleration->x < 0) {
        // A reading of -0.2 gives a target of -60 degrees. With a range of -90 to 0, a reading of
        // -0.5 gives -150, which is limited to -90 below.
        float t = static_cast<float>(acceleration->x * 300.0);
        // Changes up to the threshold are ignored, so small sensor jitter does not move the
        // target.
        if (std::fabs(targetAngle_ - t) > targetThreshold_) {
            if (highAngle_ < t) t = highAngle_;
            else if (lowAngle_ > t) t = lowAngle_;
            targetAngle_ = t;
        }
    }
    const float r = getRotation();
    if (r >= lowAngle_ && r <= highAngle_) {
        // A difference of one step or less is left alone, in both directions, so the sprite rests
        // near its target instead of swinging around it.
        if (targetAngle_ >= r && std::fabs(r - targetAngle_) > rotationStep_) {
            setRotation(r + rotationStep_ > highAngle_ ? highAngle_ : r + rotationStep_);
        } else if (targetAngle_ < r && std::fabs(r - targetAngle_) > rotationStep_) {
            const float next = r - rotationStep_;
            setRotation(next);
            // The pour is reported one step above the low angle, because a move needs more than
            // one step of distance to the target. With a low angle of -90 and a step of 1, the
            // sprite moves from -88 to -89 and would not move again.
            if (next == lowAngle_ + rotationStep_) {
                // Both inputs go off before the delegate is told, so further tilting cannot report
                // the same pour again.
                setTouchEnabled(false);
                setAccelerometerEnabled(false);
                if (delegate_) delegate_->didPourOutSprite(this);
                return;
            }
            if (next < lowAngle_) setRotation(lowAngle_);
        }
    }
    // The delegate is told even when this event did not change the rotation; only the event that
    // completes the pour skips it.
    if (delegate_) delegate_->didRotateSprite(getRotation());
}

// Runs at the end of the turn started by a touch and makes the same report as a completed tilt.
void KVPourOutAccelerateSprite::startSpritePourOutInTouchCallFunc() {
    if (delegate_) delegate_->didPourOutSprite(this);
}

// --- the tip arrow ---------------------------------------------------------------------------

void KVPourOutAccelerateSprite::startAccelerateTipAction() {
    Sprite* arrow = Sprite::create("zzgc_gj_zsjt.png");
    if (!arrow) return;
    // Without a parent there is no place for the arrow: it is not kept and nothing swings.
    if (!getParent()) return;
    tipSprite_ = arrow;
    // The arrow is added beside the sprite, not inside it, so the sprite's own rotation does not
    // turn it. Its position is copied once and does not follow later moves.
    getParent()->addChild(arrow, kTipZOrder);
    arrow->setPosition(getPosition());
    tipSwingLimit_ = kTipSwingLimit;
    tipAngle_ = 0;
    tipRising_ = true;
    schedule([this](float dt) { updateTipSpriteRotation(dt); }, 0.01f, kTipTick);
}

// Can be called when no arrow is shown; clearing the pointer makes a repeated call stop at the
// check.
void KVPourOutAccelerateSprite::stopAccelerateTipAction() {
    unschedule(kTipTick);
    if (!tipSprite_) return;
    tipSprite_->removeFromParentAndCleanup(true);
    tipSprite_ = nullptr;
}

// The angle climbs by one degree per tick to the limit and then falls back to 0, over and over.
// With a limit of 30, one full swing takes 60 ticks, and the arrow's rotation runs from 0 to -30
// and back.
void KVPourOutAccelerateSprite::updateTipSpriteRotation(float) {
    tipAngle_ += tipRising_ ? 1 : -1;
    if (tipAngle_ == tipSwingLimit_) tipRising_ = false;
    else if (tipAngle_ == 0) tipRising_ = true;
    if (tipSprite_) tipSprite_->setRotation(static_cast<float>(-tipAngle_));
}

void KVPourOutAccelerateSprite::tipSpriteRemoveCallFunc(Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}
