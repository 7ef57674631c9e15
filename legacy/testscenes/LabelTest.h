// LabelTest: a developer test layer for bitmap-font labels and the accelerometer. A label from
// "bmfonts/fnt.fnt" shows the wall clock's seconds followed by "m" in a new random colour every
// frame, a picture sits in the corner, and every accelerometer sample is logged.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Ref;
class Scene;
} // namespace engine

class LabelTest : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LabelTest* create();
    ~LabelTest() override;
    bool init() override;
    void update(float dt) override;
    void menuCloseCallback(engine::Ref* sender);

    engine::Label* getLabel() const { return label; }

private:
    engine::Label* label = nullptr;  // a child of the layer
};
