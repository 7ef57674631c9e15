// The game-over overlay: the banner hidden, a dark veil fading in over the game and a panel
// growing in with "game over" and an OK button. 0.7 s after it opens it asks for an
// interstitial, unless OK came first. OK plays the button sound, tells the delegate
// ToResult() and removes the overlay (its timer with it). Game thread only.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace MINIGAMEUI {
class MiniGamePopLayer;
}

class MiniGameGameOverDelegate;

class MiniGameGameOver : public engine::Layer {
public:
    // A holder (a bare scene node) with a new overlay at z 1; the game adds it at z 10.
    static engine::Scene* scene(MiniGameGameOverDelegate* delegate);
    static MiniGameGameOver* create();
    bool init() override;

    void setDelegate(MiniGameGameOverDelegate* delegate) { delegate_ = delegate; }
    MINIGAMEUI::MiniGamePopLayer* getPopLayer() const { return popLayer_; }
    engine::Sprite* getPanel() const { return panel_; }

    // Asks for the interstitial.
    void loadADInterstitial(float delay);
    // The OK button.
    void actionEndCallback(engine::Ref* sender);
    // Removes the overlay from its holder, with cleanup.
    void close();

    static constexpr float kInterstitialDelay = 0.7f;
    static constexpr uint8_t kVeilOpacity = 150;

private:
    MINIGAMEUI::MiniGamePopLayer* popLayer_ = nullptr;  // a child
    MiniGameGameOverDelegate* delegate_ = nullptr;
    engine::Sprite* panel_ = nullptr;  // a child of the modal layer
};
