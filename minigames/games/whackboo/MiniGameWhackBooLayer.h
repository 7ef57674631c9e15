// The whack game (game 9): nine holes in a 3 x 3 grid; every 1.2 s a spawn step makes up to
// four targets pop out of free holes (coins, double coins, shielded coins, clocks, bombs);
// tapping one while it is up scores it. The seconds played pick one of six spawn tables and
// a step whose quotas cap the double coins, shielded coins, clocks and bombs, so the round
// starts with coins and brings shielded coins from second 6, clocks from 16 and bombs from 26.
// A 45-second clock (2700 frames) that a clock lengthens and a bomb shortens by 300 frames.
//
// A spawn step never asks a hole twice: when it asks for more targets than there are free
// holes, the rest of its plan is dropped (with a log line), and a plan count below zero is
// read as none. Game thread only.
#pragma once

#include <array>

#include "engine/base/RefVector.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/games/whackboo/MiniGameWhackItem.h"
#include "minigames/games/whackboo/whackSelectState.h"

namespace engine {
class Scene;
}

class MiniGameCommomBgLayer;

// Eight ints, −1 at load; resetCardTypeInfo() sets them to −1 again.
extern int spriteTypeArry[8];

class MiniGameWhackBooLayer : public MiniGameBaseLayer,
                              public MiniGameCountDownFinishedDelegate,
                              public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 9;
    static constexpr int kHoles = 9;
    static constexpr int kRoundFrames = 2700;
    static constexpr int kClockFrames = 300;
    static constexpr float kSpawnSeconds = 1.2f;
    // Run state: waiting for the count-down, running, over.
    static constexpr int kWaiting = -1;
    static constexpr int kRunning = 0;
    static constexpr int kOver = 1;

    // The round's score; set to 0 by every layer's initialisation, added to by every hit.
    static int score;

    static engine::Scene* scene();
    static MiniGameWhackBooLayer* create();
    MiniGameWhackBooLayer() = default;
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void initCountDownLayer();
    void goStart() override;
    void ToResult() override;

    void initAllCardItem();
    // spriteTypeArry to −1 and every plan slot cleared.
    void resetCardTypeInfo();
    // The spawn step (every 1.2 s while running).
    void createWhack(float dt);
    // The seconds counter (every 1.0 s while running).
    void updateTime(float dt);

    // Steps 1 and 2 of the spawn step: the plan cleared, the step bookkeeping of `seconds`
    // and the spawn table of `seconds` run. The plan is then in the slots.
    void planSpawn(int seconds);
    void updateCurrentStep(int seconds);
    void resetStepNum();
    void init10To20Info();
    void init20To30Info();
    void init30To40Info();
    void init40To50Info();
    void init50To60Info();
    void init60To70Info();
    // Writes the plan (coins, double coins, shielded coins, clocks, bombs) and counts the four
    // limited kinds as used.
    void resetCardTypeInfo(int coins, int doubles, int shielded, int clocks, int bombs);
    void resetCardTypeInfo(const std::array<int, kWhackTypeCount>& plan);
    // Gives `kind` to a random free item; false (nothing drawn) when no item is free.
    bool initWhackType(whackType kind);
    void selectCardItemMenuCallFunc(MiniGameWhackItem* item);
    // A random integer of the engine, 0 to 2^31 − 1.
    int random();

    // Operations no screen calls.
    bool bPicSelected(whackType kind, int n) const;
    static bool bTypeSelected(int value);
    void initCardInfo(MiniGameWhackItem* item);
    void updaScore() {}

    // How many slots of the plan carry each kind (coins, doubles, shielded, clocks, bombs).
    std::array<int, kWhackTypeCount> planCounts() const;
    const engine::RefVector<whackSelectState>& getPlan() const { return plan_; }
    const engine::RefVector<MiniGameWhackItem>& getItems() const { return items_; }
    MiniGameCommomBgLayer* getHud() const { return hud_; }
    int getBestScore() const { return bestScore_; }
    int getFramesPlayed() const { return framesPlayed_; }
    void setFramesPlayed(int frames) { framesPlayed_ = frames; }
    int getRunState() const { return runState_; }
    int getSecondsPlayed() const { return secondsPlayed_; }
    void setSecondsPlayed(int seconds) { secondsPlayed_ = seconds; }
    int getConfirmedStep() const { return confirmedStep_; }
    int getStartedStep() const { return startedStep_; }
    int getSpawnsInStep() const { return spawnsInStep_; }
    // Quota and used count of the four limited kinds, index 0 double coins to 3 bombs.
    int getQuota(int limited) const { return quota_[limited]; }
    int getUsed(int limited) const { return used_[limited]; }
    // The remaining count: quota minus used (−1 or less: none allowed).
    int remaining(int limited) const { return quota_[limited] - used_[limited]; }
    // The plan slot kinds in order, for logs and tests.
    int planKind(int slot) const;

private:
    // The two-target and one-target rules of seconds 6 to 15, shared by seconds 16 to 25.
    void twoTargetRule();
    void oneTargetRule(int r);
    void drawQuotas(int step);

    float scaleFactor_ = 1.0f;
    engine::RefVector<whackSelectState> plan_;
    engine::Size size_;
    int bestScore_ = 0;
    int roundLength_ = kRoundFrames;
    int framesPlayed_ = 0;
    int runState_ = kRunning;
    int secondsPlayed_ = 0;
    engine::RefVector<MiniGameWhackItem> items_;
    int confirmedStep_ = 1;
    int startedStep_ = 1;
    int spawnsInStep_ = 0;
    std::array<int, 4> quota_{{-1, -1, -1, -1}};
    std::array<int, 4> used_{{0, 0, 0, 0}};
    MiniGameCommomBgLayer* hud_ = nullptr;  // a sibling in the game scene
};
