// The odd-picture-out game (game 6): a grid of pictures of one set, all the same but one odd
// sibling. A tap on a picture ends the grid: the odd one scores 2, any other nothing; the grid
// fades and 40 frames later a new grid of another set is built. The grid grows with the odd
// pictures found (2 x 2, 3 x 2, 3 x 3, 4 x 3, 4 x 4 from 0, 3, 6, 9, 12 found). A 2700-frame
// (45 s) round. Game thread only.
#pragma once

#include "engine/base/RefVector.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/games/finddiff/Picture.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class MiniGameCommomBgLayer;

class MiniGameFindDiffScene : public MiniGameBaseLayer,
                              public MiniGameCountDownFinishedDelegate,
                              public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 6;
    static constexpr int kFrameLimit = 2700;
    static constexpr int kChangeFrames = 40;
    static constexpr int kPointsPerFind = 2;
    static constexpr int kSets = 8;
    static constexpr float kFadeSeconds = 0.5f;
    // gameState values.
    static constexpr int kWaiting = -1;
    static constexpr int kPlaying = 0;
    static constexpr int kOver = 1;

    static engine::Scene* scene();
    static MiniGameFindDiffScene* create();
    MiniGameFindDiffScene();
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void ToResult() override;
    void goStart() override;
    void initCountDownLayer();

    // Builds a grid of `rows` x `columns` of a new set.
    void InitPicMatrix(int rows, int columns);
    // Takes the grid away and builds the next one.
    void ChangMatrixStyle();
    // Chooses oddRow and oddColumn for the current solvedCount.
    void confirmRuleDifId();
    // A set other than the last one.
    int getPairId();
    void GameTimeUpdate();

    // The picture (1 to 24) every cell but the odd one shows, for set `set`; one draw from
    // solvedCount 12 on.
    int commonPicture(int set);

    int getGameState() const { return gameState_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    int getSolvedCount() const { return solvedCount_; }
    int getOddRow() const { return oddRow_; }
    int getOddColumn() const { return oddColumn_; }
    int getOddIndex() const { return oddIndex_; }
    int getLastPairId() const { return lastPairId_; }
    const engine::RefVector<Picture>& getPictures() const { return pictures_; }
    const engine::Size& getPictureSize() const { return pictureSize_; }
    int getFrameCount() const { return frameCount_; }
    int getScore() const { return score_; }
    int getBestScore() const { return bestScore_; }
    bool isChanging() const { return isChanging_; }
    engine::Sprite* getSelectSprite() const { return selectSprite_; }
    MiniGameCommomBgLayer* getHud() const { return uiLayer_; }

private:
    // One of three rows or columns (a third each), or one of four (a quarter each).
    static int threeWay();
    static int fourWay();

    MiniGameCommomBgLayer* uiLayer_ = nullptr;  // a sibling in the game scene
    engine::Sprite* selectSprite_ = nullptr;    // a child
    int gameState_ = kPlaying;
    int rows_ = 2;
    int columns_ = 2;
    int solvedCount_ = 0;
    int oddRow_ = 0;
    int oddColumn_ = 0;
    int oddIndex_ = 0;
    int lastPairId_ = -1;
    engine::RefVector<Picture> pictures_;
    engine::Size screenSize_;
    engine::Size pictureSize_;
    int frameLimit_ = kFrameLimit;
    int frameCount_ = 0;
    int score_ = 0;
    int bestScore_ = 0;
    int changeFrames_ = 0;
    bool isChanging_ = false;
};
