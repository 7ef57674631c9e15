// The sorting game (game 8): a stack of four items in a frame at the bottom centre; a swipe
// left or right sends the bottom item to the box on that side when that box takes its
// picture (it flies in, the stack moves down and a new item tops it up), else the item blinks
// and stays. Two boxes at first, a third after 6 correct sorts, a fourth after 12. The score is
// the correct sorts; a 45-second clock ends the round. Game thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/games/sorting/SortActor.h"

namespace engine {
class Scene;
}

class MiniGameCommomBgLayer;

class MiniGameSortingScene : public MiniGameBaseLayer,
                             public MiniGameCountDownFinishedDelegate,
                             public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 8;
    static constexpr int kStackSize = 4;
    static constexpr int kMaxBoxes = 4;
    static constexpr int kBoxTag = 100;
    static constexpr int kFrameLimit = 2700;
    static constexpr int kAnimFrames = 15;  // 0.25 s of a move or blink

    static engine::Scene* scene();
    static MiniGameSortingScene* create() { return engine::createWithInit<MiniGameSortingScene>(); }
    bool init() override;
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual void goStart() override;
    virtual void ToResult() override;

    void initCountDownLayer(engine::Scene* scene);
    // Four different box pictures.
    void ConfirmActorId();
    // The picture id of the next item, weighted by the boxes in play.
    int confirmNameId();
    // A new item at stack row `row`, appended to the stack; never four of a picture in a row.
    void SortInitOneActor(int row);
    void InitSortArray();
    void GameTimeUpdate();
    void ChangeSortArray();

    int getGameState() const { return gameState; }
    int getScore() const { return score; }
    int getBestScore() const { return bestScore; }
    int getBoxCount() const { return boxCount; }
    int getFrameCount() const { return frameCount; }
    int getCorrectCount() const { return correctCount; }
    bool getIsBusy() const { return isBusy; }
    int getActorId(int box) const { return actorIds[box]; }
    const engine::RefVector<SortActor>& getStack() const { return stack; }
    engine::Layer* getPlayLayer() const { return playLayer.get(); }
    MiniGameCommomBgLayer* getUiLayer() const { return uiLayer; }
    engine::Vec2 getBoxPosition(int box) const { return boxPositions[box]; }

private:
    MiniGameCommomBgLayer* uiLayer = nullptr;  // a sibling in the game scene
    engine::RefPtr<engine::Layer> playLayer;
    int gameState = 0;
    engine::RefVector<SortActor> stack;  // bottom item first
    engine::Size size;
    int boxCount = 2;
    int actorIds[kMaxBoxes] = {0, 0, 0, 0};
    int frameLimit = kFrameLimit;
    int frameCount = 0;
    int score = 0;
    int bestScore = 0;
    int animFrame = 0;
    bool isBusy = false;
    int animStep = 0;
    bool isCorrect = false;
    int correctCount = 0;
    engine::Vec2 touchStart;
    engine::Vec2 moveTarget;
    engine::Vec2 boxPositions[kMaxBoxes];
    int lastType = 0;
    int sameTypeRun = 0;
    bool touchLocked = false;
};
