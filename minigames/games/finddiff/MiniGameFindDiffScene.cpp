/*
 * Runs one round of the odd-picture-out game, with the frame update driving both the clock and the
 * grid changes. A tap in onTouchBegan scores, picks the next grid size and starts a fade; update
 * counts the fade's frames and then has ChangMatrixStyle replace the grid. Between those two
 * moments rows_ and columns_ already describe the next grid while pictures_ and oddIndex_ still
 * describe the one on screen. solvedCount_ links grid size, odd cell and common picture, so their
 * thresholds have to move together.
 */
#include "minigames/games/finddiff/MiniGameFindDiffScene.h"

#include <cmath>
#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/core/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kPicturesPerSet = 3;
constexpr float kLowerPart = 0.9f;

const char* picturePath(int number) {
    return MiniGameUtil::getFindDiffPath(("a" + std::to_string(number) + ".png").c_str());
}

// Grid size (columns, rows) once `solved` odd pictures have been found.
struct GridSize {
    int columns, rows;
};
// Thresholds are tested from the highest down, so the first match wins: 7 found gives 3 x 3, not 3
// x 2.
GridSize gridFor(int solved) {
    if (solved >= 12) return {4, 4};
    if (solved >= 9) return {4, 3};
    if (solved >= 6) return {3, 3};
    if (solved >= 3) return {3, 2};
    return {2, 2};
}

} // namespace

Scene* MiniGameFindDiffScene::scene() {
    MiniGameFindDiffScene* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->uiLayer_);
    if (!scene) return nullptr;
    game->initCountDownLayer();
    return scene;
}

MiniGameFindDiffScene* MiniGameFindDiffScene::create() { return createWithInit<MiniGameFindDiffScene>(); }

// Picture 1 stands for the size of all pictures; layout and hit test both use it. The table must
// have a row for kGameId, because the lookup result is used directly.
MiniGameFindDiffScene::MiniGameFindDiffScene() {
    bestScore_ = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);
    if (Sprite* first = Sprite::create(picturePath(1))) pictureSize_ = first->getContentSize();
}

bool MiniGameFindDiffScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    screenSize_ = kMiniGameSizeDevice;
    selectSprite_ = Sprite::create(MiniGameUtil::getFindDiffPath("select1.png"));
    if (selectSprite_) {
        addChild(selectSprite_, 2);
        selectSprite_->setVisible(false);
    }
    // Needs pictureSize_ from the constructor and screenSize_ from above, as the layout is
    // computed from both.
    InitPicMatrix(rows_, columns_);
    scheduleUpdate();
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    return true;
}

// Call this once the layer has a parent, since the countdown is added there as a sibling. kWaiting
// keeps update idle until goStart.
void MiniGameFindDiffScene::initCountDownLayer() {
    if (Node* parent = getParent()) parent->addChild(MiniGameCountDownLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    gameState_ = kWaiting;
}

void MiniGameFindDiffScene::goStart() { gameState_ = kPlaying; }

void MiniGameFindDiffScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score_, bestScore_); }

// lastPairId_ starts at -1, which no draw can equal, so the first draw is taken at once. The loop
// can only end if kSets is at least 2.
int MiniGameFindDiffScene::getPairId() {
    int set = lastPairId_;
    // Each draw of the eight sets differs from the last one in seven cases of eight.
    while (set == lastPairId_) set = createRandomInt(0, kSets - 1);
    lastPairId_ = set;
    return set;
}

// Set s owns pictures 3s + 1 to 3s + 3, the last being the odd one. For set 2 the odd picture is 9
// and the others show 8 below 6 found, 7 from 6 on, and either one from 12 on.
int MiniGameFindDiffScene::commonPicture(int set) {
    const int first = kPicturesPerSet * set + 1;
    if (solvedCount_ >= 12) return createRandomInt(1, 100) <= 50 ? first : first + 1;
    if (solvedCount_ >= 6) return first;
    return first + 1;
}

// 1 to 30 gives 2, 31 to 60 gives 1 and 61 to 90 gives 0.
int MiniGameFindDiffScene::threeWay() {
    const int r = createRandomInt(1, 90);
    if (r > 60) return 0;
    if (r <= 30) return 2;
    return 1;
}

int MiniGameFindDiffScene::fourWay() {
    const int r = createRandomInt(1, 100);
    if (r > 75) return 0;
    if (r > 50) return 1;
    if (r > 25) return 2;
    return 3;
}

// The branches mirror gridFor: each draw must stay below the row or column count for the same
// solvedCount_, or no cell would be the odd one. At 9 found the grid has 4 columns and 3 rows,
// hence fourWay for the column and threeWay for the row.
void MiniGameFindDiffScene::confirmRuleDifId() {
    if (solvedCount_ >= 12) {
        oddRow_ = fourWay();
        oddColumn_ = fourWay();
    } else if (solvedCount_ >= 9) {
        oddRow_ = threeWay();
        oddColumn_ = fourWay();
    } else if (solvedCount_ >= 6) {
        oddRow_ = threeWay();
        oddColumn_ = threeWay();
    } else if (solvedCount_ >= 3) {
        oddRow_ = createRandomInt(1, 10) <= 5 ? 1 : 0;
        oddColumn_ = threeWay();
    } else {
        oddRow_ = createRandomInt(1, 100) <= 5 ? 1 : 0;
        oddColumn_ = createRandomInt(1, 10) <= 5 ? 1 : 0;
    }
}

void MiniGameFindDiffScene::InitPicMatrix(int rows, int columns) {
    const float gap = dynamicValue(10);
    const int set = getPairId();
    const int odd = kPicturesPerSet * set + kPicturesPerSet;
    const int common = commonPicture(set);
    const float w = pictureSize_.width;
    const float h = pictureSize_.height;
    // Centres the grid: two columns of width 100 with a gap of 10 on a 640 screen start at 215, so
    // the centres are 265 and 375. Vertically only the lower 90% of the screen is used.
    const float x0 = (screenSize_.width - static_cast<float>(columns) * w - static_cast<float>(columns - 1) * gap) / 2;
    const float y0 =
        (kLowerPart * screenSize_.height - static_cast<float>(rows) * h - static_cast<float>(rows - 1) * gap) / 2;
    confirmRuleDifId();
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            Picture* cell = Picture::create();
            if (!cell) continue;
            const bool isOdd = i == oddColumn_ && j == oddRow_;
            // Cells are stored column by column, so the index is column * rows + row: with 3 rows,
            // column 2 and row 1 give 7. onTouchBegan compares its loop index with this value.
            if (isOdd) oddIndex_ = oddColumn_ * rows + oddRow_;
            Sprite* picture = Sprite::create(picturePath(isOdd ? odd : common));
            if (picture) {
                picture->setAnchorPoint(Vec2(0.5f, 0.5f));
                picture->setPosition(x0 + static_cast<float>(i) * (w + gap) + w / 2,
                                     y0 + static_cast<float>(j) * (h + gap) + h / 2);
                picture->setOpacity(0);
                cell->addChild(picture);
                picture->runAction(FadeIn::create(kFadeSeconds));
            }
            cell->pictureSprite = picture;
            addChild(cell, 2);
            pictures_.pushBack(cell);
        }
    }
}

// pictures_ must be empty before the rebuild, because InitPicMatrix appends and oddIndex_ counts
// from the front.
void MiniGameFindDiffScene::ChangMatrixStyle() {
    while (!pictures_.empty()) {
        Picture* cell = pictures_.back();
        cell->setVisible(false);
        cell->removeFromParentAndCleanup(true);
        pictures_.erase(pictures_.size() - 1);
    }
    InitPicMatrix(rows_, columns_);
}

bool MiniGameFindDiffScene::onTouchBegan(Touch* touch, Event*) {
    // While a grid fades out, further taps are swallowed, so one grid can score only once.
    if (isChanging_ || !touch) return true;
    const Vec2 t = touch->getLocation();
    for (size_t index = 0; index < pictures_.size(); ++index) {
        Sprite* picture = pictures_.at(index)->pictureSprite;
        if (!picture) continue;
        const Vec2 s = picture->getPosition();
        // A hit lies within half a picture of the centre on both axes; a tap in a gap matches no
        // cell and changes nothing.
        if (std::fabs(s.x - t.x) > pictureSize_.width / 2 || std::fabs(s.y - t.y) > pictureSize_.height / 2) continue;

        const char* mark = "select1.png";
        if (static_cast<int>(index) == oddIndex_) {
            minigame::playEffect("touchWrong.mp3");
            score_ += kPointsPerFind;
            ++solvedCount_;
            const GridSize next = gridFor(solvedCount_);
            columns_ = next.columns;
            rows_ = next.rows;
            mark = "select2.png";
        } else {
            minigame::playEffect("touchCorrect.mp3");
        }
        if (selectSprite_) {
            selectSprite_->setVisible(true);
            selectSprite_->setPosition(s);
            if (Texture2D* texture = TextureCache::getInstance()->addImage(MiniGameUtil::getFindDiffPath(mark)))
                selectSprite_->setTexture(texture);
            selectSprite_->runAction(FadeOut::create(kFadeSeconds));
        }
        isChanging_ = true;
        changeFrames_ = 0;
        for (Picture* cell : pictures_)
            if (cell->pictureSprite) cell->pictureSprite->runAction(FadeOut::create(kFadeSeconds));
        break;
    }
    return true;
}

void MiniGameFindDiffScene::onTouchMoved(Touch*, Event*) {}

void MiniGameFindDiffScene::onTouchEnded(Touch*, Event*) {}

void MiniGameFindDiffScene::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void MiniGameFindDiffScene::GameTimeUpdate() {
    ++frameCount_;
    if (uiLayer_) uiLayer_->getScoreAndTimer((frameLimit_ - frameCount_) / kFramesPerSecond, score_);
    if (frameCount_ >= frameLimit_) {
        if (Node* parent = getParent()) parent->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        gameState_ = kOver;
        // Drops a pending grid change, so the last grid is not replaced after the round ends.
        isChanging_ = false;
    }
}

void MiniGameFindDiffScene::update(float) {
    if (gameState_ != kPlaying) return;
    GameTimeUpdate();
    // GameTimeUpdate may just have ended the round.
    if (gameState_ != kPlaying) return;
    if (!isChanging_) return;
    if (++changeFrames_ < kChangeFrames) return;
    isChanging_ = false;
    if (selectSprite_) {
        selectSprite_->setVisible(false);
        // The fade left the mark transparent; without this it would stay unseen at the next tap.
        selectSprite_->setOpacity(255);
    }
    ChangMatrixStyle();
}
