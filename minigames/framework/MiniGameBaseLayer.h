// The base layer of every mini-game screen that takes the back key (the hub, the pre-game
// screen, the pause screen and every game layer): the device back key (key code 6) opens the
// Java side's exit-confirmation dialog and every other key does nothing, so the back key never
// pauses or leaves a round by itself. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

class MiniGameBaseLayer : public engine::Layer {
public:
    MiniGameBaseLayer() = default;
    // The layer's own set-up, then the keypad on.
    bool init() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
};
