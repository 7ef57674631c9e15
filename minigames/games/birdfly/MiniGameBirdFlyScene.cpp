/*
 * Owns the round's state, clock and score, and joins the world, the parallax layer and the
 * framework's overlays. scene() assembles everything and puts the tap overlay on top; goStart then
 * puts the bird in flight, and from there update advances the clock and score each frame. The
 * clock does not end the round by itself: at zero it only takes the controls away. The result
 * overlay follows when gameState_ is set to kEnded through its setter.
 */
#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameTapLayer.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/birdfly/Bird.h"
#include "minigames/games/birdfly/BirdFlyElement.h"
#include "minigames/games/birdfly/BirdFlyGameLayer.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr int kGameLayerZ = 2;
constexpr float kFramesPerSecond = 60;
constexpr float kPointsPerUnit = 10;

} // namespace

Size MiniGameBirdFlyScene::designSize() { return kMiniGameSizeDevice; }

Scene* MiniGameBirdFlyScene::scene() {
    MiniGameBirdFlyScene* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->uiLayer_);
    if (!scene) return nullptr;
    // Runs after assemble because the tap overlay is added to this layer's parent.
    game->initTapLayer();
    return scene;
}

MiniGameBirdFlyScene* MiniGameBirdFlyScene::create() { return createWithInit<MiniGameBirdFlyScene>(); }

bool MiniGameBirdFlyScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    size_ = kMiniGameSizeDevice;
    // The table must hold an entry for kGameId, since the result of find is used directly.
    bestScore_ = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);
    middleLayer_ = Layer::create();
    MiniGameUtil::scaleLayerToMiddleBottom(this, size_);
    MiniGameUtil::scaleLayerToMiddleBottom(middleLayer_, size_);
    addChild(middleLayer_, 0);
    gameLayer_ = BirdFlyGameLayer::createLevel();
    if (!gameLayer_) return false;
    addChild(gameLayer_, kGameLayerZ);
    LoadMiddleLayer();
    scheduleUpdate();
    return true;
}

void MiniGameBirdFlyScene::initTapLayer() {
    if (Node* parent = getParent()) parent->addChild(MiniGameTapLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    // Replaces the initial kPlaying. Until goStart the bird is cruising, so isFlying is false in
    // either state.
    gameState_ = kWaiting;
}

void MiniGameBirdFlyScene::LoadMiddleLayer() {
    const float w = size_.width, h = size_.height;
    const int clouds = createRandomInt(3, 5);
    float x = w * 0.2f;
    for (int i = 0; i < clouds; ++i) {
        BirdFlyElement* cloud = BirdFlyElement::create(
            BirdFlyElement::kCloud, MiniGameUtil::getBirdFlyPath(format("yun%d.png", createRandomInt(1, 3)).c_str()));
        x += static_cast<float>(createRandomInt(static_cast<int>(w * 0.3f), static_cast<int>(w * 0.8f)));
        // Set before the null check, so a cloud whose picture is missing leaves a gap but the
        // slots still advance. CloudAndGrassProcess continues from the last value when it recycles
        // clouds.
        nextCloudX_ = x;
        const int y = createRandomInt(static_cast<int>(h * 0.4f), static_cast<int>(h * 0.6f));
        if (!cloud) continue;
        cloud->setPosition(x, static_cast<float>(y));
        cloud->addPicture();
        cloud->scheduleUpdate();
        middleLayer_->addChild(cloud);
    }
    const int hills = createRandomInt(3, 5);
    x = w * 0.2f;
    for (int i = 0; i < hills; ++i) {
        BirdFlyElement* hill = BirdFlyElement::create(
            BirdFlyElement::kHill, MiniGameUtil::getBirdFlyPath(format("bj%d.png", createRandomInt(3, 5)).c_str()));
        x += static_cast<float>(createRandomInt(192, 512));
        nextHillX_ = x;
        if (!hill) continue;
        // Anchored at the bottom so that the hill stands on y = 0, where recycling also puts it.
        hill->getPicture()->setAnchorPoint(Vec2(0.5f, 0));
        hill->setPosition(x, 0);
        hill->addPicture();
        hill->scheduleUpdate();
        middleLayer_->addChild(hill);
    }
}

bool MiniGameBirdFlyScene::isFlying() const {
    return gameState_ == kPlaying && gameLayer_ && gameLayer_->getBird() &&
           gameLayer_->getBird()->getState() == Bird::kFlying;
}

void MiniGameBirdFlyScene::goStart() {
    gameState_ = kPlaying;
    Bird* bird = gameLayer_->getBird();
    bird->setState(Bird::kFlying);
    bird->setXSpeed(dynamicValue(3.5f));
    bird->setYSpeed(dynamicValue(3));
    // The world scrolls towards negative x, so the absolute value is the distance the camera has
    // covered while cruising. It moves the marks and becomes the zero point of the score.
    const float scroll = std::fabs(gameLayer_->getPositionX());
    gameLayer_->shiftMarks(scroll);
    startOffsetX_ = scroll;
}

void MiniGameBirdFlyScene::update(float) {
    if (isFlying()) GameTimeUpdate();
    ChangeStateToResult();
}

void MiniGameBirdFlyScene::GameTimeUpdate() {
    ++frameCount_;
    // Truncated to whole seconds: after the first frame 1199 / 60 gives 19.
    const int secondsLeft =
        static_cast<int>((static_cast<float>(frameLimit_) - static_cast<float>(frameCount_)) / kFramesPerSecond);
    // With a start offset of 500 and the bird at 1500, the score is (1500 - 500) / 10 = 100.
    score_ = static_cast<int>((gameLayer_->getBird()->getPositionX() - startOffsetX_) / kPointsPerUnit);
    if (uiLayer_) uiLayer_->getScoreAndTimer(secondsLeft, score_);
    // Not an equality test, because a black balloon can drop the limit below the count: at frame
    // 1100, a limit of 1200 becomes 1020.
    if (frameCount_ >= frameLimit_) {
        gameLayer_->setTouchOn(false);
        gameLayer_->setHolding(false);
    }
}

void MiniGameBirdFlyScene::ChangeStateToResult() {
    if (gameState_ != kEnded) return;
    if (Node* parent = getParent()) parent->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
    // Moving on from kEnded keeps the overlay from being added again on the next frame.
    gameState_ = kOverlayShown;
}

void MiniGameBirdFlyScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score_, bestScore_); }
