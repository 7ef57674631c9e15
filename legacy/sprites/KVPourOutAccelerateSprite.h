// KVPourOutAccelerateSprite: a sprite the player empties by tilting the device. Each accelerometer
// sample moves a target angle from the sideways tilt (x) and turns the sprite one 2-degree step
// towards it, within the range its owner gives; a step that lands on the pour end (low angle +
// step) switches the inputs off and reports the pour once. A touch on the sprite pours it at once
// with a turn to the low angle. A rocking arrow can invite tilting. Game thread only.
//
// The touch and tilt switches may be set at any time: before the sprite has entered the scene
// they are only kept, and entering registers the listeners they ask for.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {
struct Acceleration;
class Event;
class EventListenerAcceleration;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class KVPourOutAccelerateSprite;

class KVPourOutAccelerateSpriteDelegate {
public:
    // The sprite's rotation after the step of a tilt-mode sample.
    virtual void didRotateSprite(float rotation) = 0;
    // Once, when the sprite has poured out (by tilt or by touch).
    virtual void didPourOutSprite(KVPourOutAccelerateSprite* sprite) = 0;
};

enum PourOutOrientationEnum { kPourOutOrientationDefault = 0 };
enum PourOutModeEnum { kPourOutModeTilt = 0, kPourOutModePouring = 1 };

class KVPourOutAccelerateSprite : public engine::Sprite {
public:
    static constexpr float kRotationStep = 2.0f;
    static constexpr float kTargetThreshold = 20.0f;
    static constexpr float kTouchPourDegreesPerSecond = 100.0f;
    static constexpr int kTipSwingLimit = 40;
    static constexpr int kTipZOrder = 15;

    // Null when the picture cannot be loaded.
    static KVPourOutAccelerateSprite* spriteWithFileName(const char* file);
    ~KVPourOutAccelerateSprite() override;

    void onEnter() override;
    void onExit() override;

    virtual bool initSprite();
    virtual KVPourOutAccelerateSpriteDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KVPourOutAccelerateSpriteDelegate* delegate) { delegate_ = delegate; }
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void didAccelerate(engine::Acceleration* acceleration, engine::Event* event);

    void setTouchEnabled(bool on);
    bool getTouchStatu() const { return touchEnabled_; }
    void setAccelerometerEnabled(bool on);
    bool getAccelerometerStatu() const { return accelerometerEnabled_; }

    engine::Vec2 getPointInParentNode(engine::Touch* touch, engine::Node* node) const;
    engine::Rect getRect() const;

    void setPourOutOrientationEnum(PourOutOrientationEnum orientation) { orientation_ = orientation; }
    // Only with orientation 0: the rotation becomes `start`, the range [low, high].
    void setPourOutAngleRange(float start, float low, float high);
    void setSpritePourOutMode(PourOutModeEnum mode);
    PourOutModeEnum getSpritePourOutMode() const { return mode_; }
    float getLowAngle() const { return lowAngle_; }
    float getHighAngle() const { return highAngle_; }
    float getTargetAngle() const { return targetAngle_; }

    void startSpritePourOutInTouchCallFunc();
    void startAccelerateTipAction();
    void stopAccelerateTipAction();
    void updateTipSpriteRotation(float dt);
    void tipSpriteRemoveCallFunc(engine::Node* node);
    engine::Sprite* getTipSprite() const { return tipSprite_; }

private:
    void addTouchListener();
    void removeTouchListener();
    void addAccelerationListener();
    void removeAccelerationListener();

    KVPourOutAccelerateSpriteDelegate* delegate_ = nullptr;
    engine::Sprite* tipSprite_ = nullptr;  // owned by the parent's tree
    engine::RefPtr<engine::EventListenerAcceleration> accelerationListener_;
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    PourOutOrientationEnum orientation_ = kPourOutOrientationDefault;
    PourOutModeEnum mode_ = kPourOutModeTilt;
    float lowAngle_ = 0;
    float highAngle_ = 0;
    float targetAngle_ = 0;
    float rotationStep_ = 0;
    float targetThreshold_ = 0;
    int tipSwingLimit_ = 0;
    int tipAngle_ = 0;
    bool tipRising_ = false;
};
