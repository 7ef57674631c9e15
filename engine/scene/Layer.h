// A window-sized node for a screen's content, with switches that route input to virtual
// handlers: touch (one by one or all at once, registered at the layer's scene-graph priority),
// the keypad (back key) and the accelerometer. Like a scene, its lower-left corner sits at its
// position.
#pragma once

#include <vector>

#include "engine/core/EventAcceleration.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListener;

class Layer : public Node {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Touch routing. One-by-one layers swallow by default.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(Touch::DispatchMode mode);
    Touch::DispatchMode getTouchMode() const { return touchMode_; }
    virtual void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // One-by-one handlers; the default began claims the touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // All-at-once handlers.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    // The keypad switch: key presses and releases (the back key is KEY_BACK, 6).
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeyboardEnabled(bool enabled) { setKeypadEnabled(enabled); }
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

    // Turns the device accelerometer on with the layer's listener.
    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    virtual void setAccelerometerInterval(double seconds);
    virtual void onAcceleration(Acceleration* acceleration, Event* event);

private:
    void registerTouchListener();
    void dropListener(EventListener*& listener);

    bool touchEnabled_ = false;
    Touch::DispatchMode touchMode_ = Touch::DispatchMode::ALL_AT_ONCE;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    EventListener* touchListener_ = nullptr;
    EventListener* keyboardListener_ = nullptr;
    EventListener* accelerationListener_ = nullptr;
};

} // namespace engine
