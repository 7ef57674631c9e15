// KVShakeAccelerateSprite: tells its delegate, every frame, while the device is being shaken: it
// keeps the latest accelerometer sample in hundredths of g and reports a shake when any axis
// reaches its threshold (150, that is 1.5 g, either way). Two bobbing arrows can invite shaking.
// Game thread only.
//
// The owner adds the sprite to the scene and turns the accelerometer on. Leaving the scene takes
// the listener away; entering again (or turning on before the first entry) registers it anew
// while the flag is on, so detection works after a return to the scene.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {
struct Acceleration;
class Event;
class EventListenerAcceleration;
class Touch;
} // namespace engine

class KVShakeAccelerateSprite;

class KVShakeAccelerateSpriteDelegate {
public:
    virtual void didShakeSprite(KVShakeAccelerateSprite* sprite) = 0;
};

class KVShakeAccelerateSprite : public engine::Sprite {
public:
    static constexpr float kThreshold = 150.0f;
    static constexpr int kArrowSwingLimit = 30;
    static constexpr int kArrowZOrder = 2;

    // Null when the picture cannot be loaded.
    static KVShakeAccelerateSprite* spriteWithFileName(const char* file);
    ~KVShakeAccelerateSprite() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual bool initSprite();
    virtual KVShakeAccelerateSpriteDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KVShakeAccelerateSpriteDelegate* delegate) { delegate_ = delegate; }
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void didAccelerate(engine::Acceleration* acceleration, engine::Event* event);

    void setAccelerometerEnabled(bool on);
    bool getAccelerometerStatu() const { return accelerometerEnabled_; }
    void setTouchEnabled(bool on);

    engine::Vec2 getPointInParentNode(engine::Touch* touch, engine::Node* node) const;
    engine::Rect getRect() const;

    void startAccelerateTipAction();
    void stopAccelerateTipAction();
    void updateTipSpritePosition(float dt);
    engine::Sprite* getLeftArrow() const { return leftArrow_; }
    engine::Sprite* getRightArrow() const { return rightArrow_; }
    // The latest sample, in hundredths of g.
    float getXValue() const { return xValue_; }
    float getYValue() const { return yValue_; }
    float getZValue() const { return zValue_; }

private:
    void addAccelerationListener();
    void removeAccelerationListener();

    KVShakeAccelerateSpriteDelegate* delegate_ = nullptr;
    engine::RefPtr<engine::EventListenerAcceleration> accelerationListener_;
    bool accelerometerEnabled_ = false;
    float xValue_ = 0, xThreshold_ = 0;
    float yValue_ = 0, yThreshold_ = 0;
    float zValue_ = 0, zThreshold_ = 0;
    engine::Sprite* leftArrow_ = nullptr;   // owned by the parent's tree
    engine::Sprite* rightArrow_ = nullptr;  // owned by the parent's tree
    engine::Vec2 leftArrowBase_;
    engine::Vec2 rightArrowBase_;
    int arrowSwingLimit_ = 0;
    int arrowOffset_ = 0;
    bool arrowFalling_ = false;
};
