// The 3-2-1-GO start overlay: "3" at 0 s, "2" at 1 s, "1" at 2 s, "GO" at 3 s, each growing
// from half size to 1.5 while it fades out over a second, with its sound; at 4 s it tells its
// delegate goStart() and removes itself. Its transparent modal layer swallows every touch
// meanwhile, so the game gets none before the round starts. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

namespace MINIGAMEUI {
class MiniGamePopLayer;
}

class MiniGameCountDownFinishedDelegate;

class MiniGameCountDownLayer : public engine::Layer {
public:
    // A holder (a bare scene node) with a new count-down at z 1 telling `delegate` (may be
    // null). The game adds the holder to its scene at z 10.
    static engine::Scene* scene(MiniGameCountDownFinishedDelegate* delegate);
    static MiniGameCountDownLayer* create();
    bool init() override;

    void setDelegate(MiniGameCountDownFinishedDelegate* delegate) { delegate_ = delegate; }
    MINIGAMEUI::MiniGamePopLayer* getPopLayer() const { return popLayer_; }

    // The steps, each called with the node whose step has ended.
    void action3Callback(engine::Node* sender);
    void action2Callback(engine::Node* sender);
    void action1Callback(engine::Node* sender);
    void actionEndCallback(engine::Node* sender);
    // Removes the overlay from its holder, with cleanup.
    void close();

    // Seconds each picture stays.
    static constexpr float kStepSeconds = 1;

private:
    // Shows `picture` on the step sprite, plays `sound` and runs the step, then `next`.
    void showStep(const char* picture, const char* sound, void (MiniGameCountDownLayer::*next)(engine::Node*));

    MINIGAMEUI::MiniGamePopLayer* popLayer_ = nullptr;  // a child
    MiniGameCountDownFinishedDelegate* delegate_ = nullptr;
    engine::Sprite* step_ = nullptr;  // a child of the modal layer
};
