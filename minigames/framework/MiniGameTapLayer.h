// The tap-to-start overlay: a half-dark veil with a tapping finger. The first tap anywhere is
// swallowed by its modal layer; on the next frame the overlay tells its delegate goStart() and
// removes itself, so play starts on the frame after the tap and the game never sees that tap.
// Game thread only.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace MINIGAMEUI {
class MiniGamePopLayer;
}

class MiniGameTapLayerFinishedDelegate;

class MiniGameTapLayer : public engine::Layer {
public:
    // A holder (a bare scene node) with a new tap layer at z 1; the game adds it at z 10.
    static engine::Scene* scene(MiniGameTapLayerFinishedDelegate* delegate);
    // The layer alone, its delegate set (null when it cannot be made).
    static MiniGameTapLayer* create(MiniGameTapLayerFinishedDelegate* delegate);
    bool init() override;
    void update(float dt) override;

    void setDelegate(MiniGameTapLayerFinishedDelegate* delegate) { delegate_ = delegate; }
    MINIGAMEUI::MiniGamePopLayer* getPopLayer() const { return popLayer_; }
    // Removes the overlay from its parent, with cleanup.
    void close();

    static constexpr uint8_t kVeilOpacity = 128;
    static constexpr float kFingerFrameSeconds = 0.1f;

private:
    MINIGAMEUI::MiniGamePopLayer* popLayer_ = nullptr;  // a child
    MiniGameTapLayerFinishedDelegate* delegate_ = nullptr;
};
