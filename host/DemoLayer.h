// The engine demo shown until the game's own launch replaces it: the demo pictures as sprites
// (turning, scaled, mirrored), an image button that counts taps, fills a progress bar and
// fires a particle burst, a text item that disables and enables the button, one label of each
// kind, and reactions to the back key and to tilting.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class MenuItemImage;
class MenuItemLabel;
class ProgressTimer;
class Scene;
class Sprite;
} // namespace engine

namespace host {

class DemoLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event) override;

    int taps() const { return taps_; }

private:
    void buttonTapped();
    void toggleTapped();

    engine::MenuItemImage* button_ = nullptr;
    engine::MenuItemLabel* toggle_ = nullptr;
    engine::Label* counter_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Sprite* ball_ = nullptr;
    int taps_ = 0;
};

} // namespace host
