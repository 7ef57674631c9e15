// The ladder climb (game 1): a climber goes up a stair of clouds that rises to the upper
// right, one cloud or two at a press. Landing on an item cloud scores a point per cloud
// climbed; landing on a bomb blows the climber up and ends the round 18 frames later; a
// two-step jump passes over the cloud between. After the first jump the climber keeps its
// place on the screen and the clouds, two background decorations and the middle-ground
// picture slide down to the left while new clouds come in at the top (after a bomb, the next
// two are always safe). A 45-second clock (2700 frames). Distances are multiples of the unit
// factor k = 2: one stair step is (62k, 44k). Game thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/games/jumpladder/LadderProp.h"

namespace engine {
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

class MiniGameCommomBgLayer;

class MiniGameJumpLadderScene : public MiniGameBaseLayer,
                                public MiniGameCountDownFinishedDelegate,
                                public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 1;
    static constexpr int kRoundFrames = 2700;
    static constexpr int kBlastFrames = 18;
    static constexpr float kJumpSeconds = 0.2f;
    static constexpr int kWaiting = -1;
    static constexpr int kRunning = 0;
    static constexpr int kOver = 1;

    static engine::Scene* scene();
    static MiniGameJumpLadderScene* create();
    MiniGameJumpLadderScene() = default;
    bool init() override;
    void update(float dt) override;

    void initCountDownLayer();
    void goStart() override;
    void ToResult() override;

    void initDaojuBeijing();
    void InitPropArray();
    void SortInitOneActor(int i);

    void oneGridItemClick(engine::Ref* sender);
    void twoGridItemClick(engine::Ref* sender);
    void jumpOneGridEndCallBack(engine::Node* sender);
    void jumpTwoGridEndCallBack(engine::Node* sender);

    void moveBg(int steps);
    void updateBeiJingDaoju(int steps);
    void ChangePropArray(int steps);
    void addPropActor();

    void GameTimeUpdate();
    void hitBombProcess();
    void propBombRunAction();
    // A random integer of the engine, 0 to 2^31 − 1.
    int random();

    // The decoration's small offsets: (5 x r) % 10 and (10 x r) % 4 of a 32-bit product that
    // wraps around, computed without signed overflow.
    static int decorationJitterX(int r);
    static int decorationJitterY(int r);

    // One stair step, (62k, 44k).
    engine::Vec2 stairStep() const { return engine::Vec2(62 * k_, 44 * k_); }
    const engine::RefVector<LadderProp>& getClouds() const { return clouds_; }
    const engine::RefVector<engine::Sprite>& getDecorations() const { return decorations_; }
    engine::Layer* getWorldLayer() const { return worldLayer_; }
    engine::Layer* getButtonLayer() const { return buttonLayer_.get(); }
    engine::Layer* getMiddleLayer() const { return middleLayer_.get(); }
    engine::Sprite* getClimber() const { return climber_; }
    engine::Sprite* getMiddleGround() const { return middleGround_; }
    engine::MenuItemImage* getOneStepButton() const { return oneStepButton_; }
    engine::MenuItemImage* getTwoStepButton() const { return twoStepButton_; }
    MiniGameCommomBgLayer* getHud() const { return hud_; }
    int getRunState() const { return runState_; }
    int getClimberCloud() const { return climberCloud_; }
    int getCloudsSinceBomb() const { return cloudsSinceBomb_; }
    int getFramesPlayed() const { return framesPlayed_; }
    int getScore() const { return score_; }
    int getBestScore() const { return bestScore_; }
    bool isBlownUp() const { return blownUp_; }
    int getBlastFrames() const { return blastFrames_; }
    bool isFirstJump() const { return firstJump_; }

private:
    void press(int steps);
    void land(int steps);
    void setButtonsEnabled(bool enabled);
    void addGameOver();

    MiniGameCommomBgLayer* hud_ = nullptr;   // a sibling in the game scene
    engine::Layer* worldLayer_ = nullptr;    // a child
    // Made here and added to the scene by scene(); held so a layer built without its scene
    // keeps them.
    engine::RefPtr<engine::Layer> buttonLayer_;
    engine::RefPtr<engine::Layer> middleLayer_;
    int runState_ = kRunning;
    engine::RefVector<LadderProp> clouds_;
    engine::RefVector<engine::Sprite> decorations_;
    engine::Size size_;
    float k_ = 2.0f;
    engine::Sprite* climber_ = nullptr;      // a child of the world layer
    bool firstJump_ = true;
    engine::MenuItemImage* oneStepButton_ = nullptr;
    engine::MenuItemImage* twoStepButton_ = nullptr;
    int climberCloud_ = 0;
    int cloudsSinceBomb_ = 0;
    engine::Sprite* middleGround_ = nullptr;  // a child of the middle layer, null once gone
    int roundLength_ = kRoundFrames;
    int framesPlayed_ = 0;
    int score_ = 0;
    int bestScore_ = 0;
    int blastFrames_ = 0;
    bool blownUp_ = false;
};
