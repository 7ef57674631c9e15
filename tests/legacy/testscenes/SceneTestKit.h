// The developer scenes' test kit: a harness at the game's content scale (0.5, so pictures
// have their design sizes) and the scene's own layer on screen. Header-only.
#pragma once

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace legacytest {

inline engine::testing::Harness::Options gameScale() {
    engine::testing::Harness::Options options;
    options.contentScaleFactor = 0.5f;
    return options;
}

class GameScaleHarness : public engine::testing::Harness {
public:
    GameScaleHarness() : engine::testing::Harness(gameScale()) {}
};

// The first child of the running scene that is a T.
template <typename T>
T* onScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->childrenInOrder())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

} // namespace legacytest
