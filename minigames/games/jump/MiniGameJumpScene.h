// The tilt jump (game 3): an endless vertical jumper. The character hops upward through a
// tower of small platforms, steered by tilting the device (the desktop program's arrow keys
// tilt), wrapping from one side of the screen to the other; a touched platform vanishes and
// throws it up again. The score is the greatest height reached; the round ends when the
// character falls more than a screen height from the top of its last arc. Tap-to-start, no
// clock. Game thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/framework/MiniGameTapLayerFinishedDelegate.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class JumpGameLayer;
class MiniGameCommomBgLayer;

class MiniGameJumpScene : public MiniGameBaseLayer,
                          public MiniGameTapLayerFinishedDelegate,
                          public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 3;

    static engine::Scene* scene();
    static MiniGameJumpScene* create() { return engine::createWithInit<MiniGameJumpScene>(); }
    MiniGameJumpScene();
    bool init() override;
    void update(float dt) override;

    virtual void goStart() override;
    virtual void ToResult() override;
    void initTapLayer(engine::Scene* scene);

    int getGameState() const { return gameState; }
    void setGameState(int state) { gameState = state; }
    int getScore() const { return score; }
    void setScore(int value) { score = value; }
    int getBestScore() const { return bestScore; }
    engine::Sprite* getSkyBackground() const { return skyBackground; }
    engine::Sprite* getGroundBackground() const { return groundBackground; }
    JumpGameLayer* getGameLayer() const { return gameLayer; }
    MiniGameCommomBgLayer* getUiLayer() const { return uiLayer; }

    static constexpr float kSkyScreens = 100;

private:
    MiniGameCommomBgLayer* uiLayer = nullptr;  // a sibling in the game scene
    int gameState = 0;
    engine::Size size;
    engine::Sprite* skyBackground = nullptr;  // children
    engine::Sprite* groundBackground = nullptr;
    JumpGameLayer* gameLayer = nullptr;
    int score = 0;
    int bestScore = 0;
};
