// The bird flight (game 2): a side-scrolling flight. The bird flies right at a constant speed
// with the camera holding it at a quarter of the window's width; a held finger makes it climb,
// gravity pulls it down. Hearts add three seconds to the 20-second clock, white balloons one
// second and a throw upward, black balloons take three seconds and throw it upward, a thunder
// cloud strikes it and it drops. The round ends when the bird reaches the ground (after a
// strike, once the clock has run out and the controls have gone dead, or whenever it sinks
// that far). The score is the distance flown since the start, a point per 10 units.
// Game thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/framework/MiniGameTapLayerFinishedDelegate.h"

namespace engine {
class Scene;
}

class BirdFlyGameLayer;
class MiniGameCommomBgLayer;

class MiniGameBirdFlyScene : public MiniGameBaseLayer,
                             public MiniGameTapLayerFinishedDelegate,
                             public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 2;
    static constexpr int kClockFrames = 1200;
    // gameState: waiting for the tap, playing, ended (overlay due), overlay shown.
    static constexpr int kWaiting = -1;
    static constexpr int kPlaying = 0;
    static constexpr int kEnded = 1;
    static constexpr int kOverlayShown = 2;

    static engine::Scene* scene();
    static MiniGameBirdFlyScene* create();
    MiniGameBirdFlyScene() = default;
    bool init() override;
    void update(float dt) override;

    void initTapLayer();
    void LoadMiddleLayer();
    void GameTimeUpdate();
    void ChangeStateToResult();
    void goStart() override;
    void ToResult() override;

    // The design size the game lays out for.
    static engine::Size designSize();
    // Playing, with the bird in flight: the state in which the world, the clock and the
    // parallax act.
    bool isFlying() const;

    MiniGameCommomBgLayer* getHud() const { return uiLayer_; }
    engine::Layer* getMiddleLayer() const { return middleLayer_; }
    BirdFlyGameLayer* getGameLayer() const { return gameLayer_; }
    int getGameState() const { return gameState_; }
    void setGameState(int state) { gameState_ = state; }
    int getScore() const { return score_; }
    int getBestScore() const { return bestScore_; }
    int getFrameCount() const { return frameCount_; }
    int getFrameLimit() const { return frameLimit_; }
    void setFrameLimit(int frames) { frameLimit_ = frames; }
    float getNextCloudX() const { return nextCloudX_; }
    void setNextCloudX(float x) { nextCloudX_ = x; }
    float getNextHillX() const { return nextHillX_; }
    void setNextHillX(float x) { nextHillX_ = x; }
    float getStartOffsetX() const { return startOffsetX_; }

private:
    MiniGameCommomBgLayer* uiLayer_ = nullptr;  // a sibling in the game scene
    engine::Layer* middleLayer_ = nullptr;      // a child
    engine::Size size_;
    BirdFlyGameLayer* gameLayer_ = nullptr;     // a child
    int gameState_ = kPlaying;
    int score_ = 0;
    int bestScore_ = 0;
    int frameCount_ = 0;
    int frameLimit_ = kClockFrames;
    float nextCloudX_ = 0;
    float nextHillX_ = 0;
    float startOffsetX_ = 0;
};
