// The back-key half of every story screen: the device back key opens the Java side's
// exit-confirmation dialog; every other key does nothing.
#pragma once

#include "engine/scene/Layer.h"

class RMKeyPadScence : public engine::Layer {
public:
    RMKeyPadScence() = default;
    // The layer's own set-up, then the keypad on.
    bool init() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

};
