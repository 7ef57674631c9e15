// The developer scenes' test kit: a harness at the game's content scale (0.5, so pictures
// have their design sizes) and the scene's own layer on screen. Header-only.
#pragma once

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/OnScreen.h"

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

using engine::testing::onScreen;

} // namespace legacytest
