// HelloWorld: a developer test layer alone in its scene. It hides the banner and shows one row
// of nine number buttons ("01" to "30", each tagged with its number); the buttons, the per-frame
// step and the touch handler do nothing. No screen of the game opens it.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
class Node;
} // namespace engine

class HelloWorld : public engine::Layer {
public:
    static engine::Scene* createScene();
    static HelloWorld* create();
    bool init() override;
    void update(float dt) override;

    void menuSelectAgeCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void menuConditionCallback(engine::Ref* sender);
    void testFunc(engine::Node* node);
    void createPrincess(int which);

    // The texts of the number row, in order.
    static const char* const kAges[9];
};
