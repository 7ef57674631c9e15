/*
 * Runs the fishing round: a swinging line that a touch casts, plus the spawning of fish, shells
 * and bubbles. Each frame update advances the clock, then the hook, then the shell and bubble
 * timers, while fish move in their own updates and call back through hookCatch, flyToBoat,
 * reachedBoat and land. hookState_ carries the cycle from swing to cast to reel and back to the
 * saved swing direction. The reel sound follows isHooked_ and is repeated by a timer, so its id
 * and that timer have to be started and stopped together.
 */
#include "minigames/games/fishing/MiniGameFishingScene.h"

#include <cmath>
#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Random.h"
#include "engine/core/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "minigames/games/fishing/BubbleTag.h"
#include "minigames/games/fishing/FishTag.h"
#include "minigames/games/fishing/ShellTag.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kFramesPerSecond = 60;
constexpr float kLiftSeconds = 1.0f;
constexpr float kLabelRiseSeconds = 0.5f;
constexpr float kLabelFadeSeconds = 0.5f;
constexpr float kSpecialFrameSeconds = 0.1f;
constexpr float kShellFadeInSeconds = 1.5f;
constexpr float kBubbleStepSeconds = 0.5f;
constexpr float kSeaRoomBelowTop = 300;
// A catch counts as at the boat once less than this is left of its way there.
constexpr float kBoatReach = 0.01f;

const char* path(const std::string& file) { return MiniGameUtil::getFishingPath(file.c_str()); }

// A label that rises by `rise` over 0.5 s, fades over 0.5 s and goes.
void riseAndFade(Node* label, float rise) {
    // The closing callback takes the label out of the layer; otherwise faded labels would pile up
    // as invisible children.
    label->runAction(Sequence::create(MoveBy::create(kLabelRiseSeconds, Vec2(0, rise)), FadeOut::create(kLabelFadeSeconds),
                                      CallFuncN::create([](Node* node) { node->removeFromParentAndCleanup(true); })));
}

} // namespace

// Gives the lowest and highest y at which a fish may swim. A screen of 960, water at 660 and a
// fish 50 high give 96 to 560. A fish 300 high would give 60 as the top, so it is raised to 96 and
// the random draw never gets a reversed range.
FishSwimRange fishSwimRange(float screenHeight, float waterTop, float fishHeight) {
    const int low = static_cast<int>(0.1f * screenHeight);
    int high = static_cast<int>(waterTop - 2 * fishHeight);
    if (high < low) high = low;
    return {low, high};
}

Scene* MiniGameFishingScene::scene() {
    MiniGameFishingScene* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->uiLayer_);
    if (!scene) return nullptr;
    // Has to follow assemble, because the countdown layer is attached to the game layer's parent.
    game->initCountDownLayer();
    return scene;
}

MiniGameFishingScene* MiniGameFishingScene::create() { return createWithInit<MiniGameFishingScene>(); }

// The best score is read before the round starts, so ToResult passes on the earlier best beside
// the new score. The intervals are drawn in seconds and kept in frames: 5 to 15 becomes 300 to
// 900.
MiniGameFishingScene::MiniGameFishingScene()
    : bestScore_(UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0)),
      specialInterval_(createRandomInt(5, 15) * kFramesPerSecond),
      shellInterval_(createRandomInt(3, 8) * kFramesPerSecond),
      bubbleInterval_(createRandomInt(3, 6) * kFramesPerSecond) {}

bool MiniGameFishingScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    const Size screen = kMiniGameSizeDevice;
    MiniGameUtil::scaleLayerToMiddleBottom(this, screen);
    isHighRes_ = MiniGameUtil::shouldShowHighRetinaImages();
    scaleFactor_ = isHighRes_ ? 2 : 1;
    const float k = static_cast<float>(scaleFactor_);

    float seaScale = 1;
    if (Sprite* sea = Sprite::create(path("sea.png"))) {
        const Size seaSize = sea->getContentSize();
        if (seaSize.width > 0) seaScale = screen.width / seaSize.width;
        sea->setAnchorPoint(Vec2(0.5f, 0));
        sea->setPosition(screen.width / 2, 0);
        sea->setScaleX(seaScale);
        addChild(sea, 0);
        waterTop_ = seaSize.height;
    }
    // Leaves at least 300 units above the water, however tall the sea picture is. Boat, pivot and
    // swim range all derive from waterTop_, so the cap has to come before them.
    if (waterTop_ > screen.height - kSeaRoomBelowTop) waterTop_ = static_cast<float>(static_cast<int>(screen.height - kSeaRoomBelowTop));

    if (Sprite* sky = Sprite::create(path("bg.png"))) {
        sky->setScaleX(seaScale);
        sky->setAnchorPoint(Vec2(0.5f, 0));
        sky->setPosition(screen.width / 2, waterTop_);
        addChild(sky, 0);
    }

    Size boatSize;
    if (Sprite* boat = Sprite::create(path("chuan.png"))) {
        boatSize = boat->getContentSize();
        boat->setAnchorPoint(Vec2(0, 0));
        boat->setPosition(screen.width / 2, waterTop_ - 0.2f * boatSize.height);
        addChild(boat, 0);
    }
    boatPoint_ = Vec2(screen.width / 2 + 0.4f * boatSize.width, waterTop_);

    fishingLine_ = Sprite::create(path("xian.png"));
    // The line and the hook are required, unlike the scenery, because fishHookUpdate uses both
    // without a null check.
    if (!fishingLine_) return false;
    lineSize_ = fishingLine_->getContentSize();
    pivot_ = Vec2(screen.width / 2 + 2 * k, waterTop_ + 0.63f * boatSize.height);
    // With the anchor at the top centre, scaling lengthens the line downwards and rotation swings
    // it about the pivot.
    fishingLine_->setAnchorPoint(Vec2(0.5f, 1));
    fishingLine_->setScaleY(lineScale_);
    fishingLine_->setRotation(0);
    fishingLine_->setPosition(pivot_);
    addChild(fishingLine_, kLineZ);
    // The height the hook must rise above for reeling to end, taken from a line hanging straight
    // down at its starting length.
    restY_ = pivot_.y - lineSize_.height * kStartLineScale;
    liftPoint_ = Vec2(pivot_.x - 0.1f * screen.width, pivot_.y + 0.1f * screen.height);

    hook_ = Sprite::create(path("gou.png"));
    if (!hook_) return false;
    hookSize_ = hook_->getContentSize();
    hook_->setAnchorPoint(Vec2(0.5f, 1));
    hook_->setPosition(pivot_.x, pivot_.y - lineSize_.height * lineScale_);
    addChild(hook_, kLineZ);

    lineSpeed_ = k;
    scheduleUpdate();
    setTouchMode(Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    return true;
}

void MiniGameFishingScene::initCountDownLayer() {
    if (Node* parent = getParent()) parent->addChild(MiniGameCountDownLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    gameState_ = kWaiting;
}

void MiniGameFishingScene::goStart() {
    gameState_ = kPlaying;
    // Fish that land or leave add their own replacement, so this first batch sets how many are in
    // the sea.
    for (int i = 0; i < kFishAtStart; ++i) addOneFishToScene();
}

void MiniGameFishingScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score_, bestScore_); }

void MiniGameFishingScene::onTouchesBegan(const std::vector<Touch*>&, Event*) {
    // Only a swinging line can be cast; the test relies on both swing states being numbered at or
    // below kSwingLeft. The direction is saved so that the swing resumes the same way after
    // reeling.
    if (hookState_ > kSwingLeft) return;
    savedSwingState_ = hookState_;
    hookState_ = kCasting;
}

void MiniGameFishingScene::onTouchesMoved(const std::vector<Touch*>&, Event*) {}

void MiniGameFishingScene::onTouchesEnded(const std::vector<Touch*>&, Event*) {}

void MiniGameFishingScene::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

void MiniGameFishingScene::update(float) {
    if (gameState_ != kPlaying) {
        // A round can end in the middle of a reel, so the sound and its timer are stopped here.
        if (reelSoundId_ >= 0) stopSoundLagan();
        return;
    }
    if (uiLayer_ && uiLayer_->getIsPaused()) {
        // First seen in the frame of the pause press, again in the first frame after the pause
        // screen: the pause button stopped every sound, so a reel sound comes back.
        if (!pauseNoted_) {
            pauseNoted_ = true;
        } else {
            if (reelSoundId_ >= 0) playSoundLagan();
            uiLayer_->setIsPaused(false);
            pauseNoted_ = false;
        }
    }
    if (!isHooked_ && reelSoundId_ >= 0) stopSoundLagan();
    ++framesSinceSpecial_;
    // If this ends the round, the hook, shell and bubble steps still run for this frame; the early
    // return above applies from the next one.
    GameTimeUpdate();
    fishHookUpdate();
    addShelleToScene();
    addBubbleToScene();
}

void MiniGameFishingScene::GameTimeUpdate() {
    ++frameCount_;
    if (uiLayer_)
        uiLayer_->getScoreAndTimer(static_cast<int>((frameLimit_ - frameCount_) / static_cast<double>(kFramesPerSecond)),
                                   score_);
    if (frameCount_ == frameLimit_) {
        if (Node* parent = getParent()) parent->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        gameState_ = kOver;
    }
}

void MiniGameFishingScene::fishHookUpdate() {
    const Size screen = kMiniGameSizeDevice;
    switch (hookState_) {
    case kSwingRight:
        swingAngle_ += 1;
        if (swingAngle_ >= kMaxAngle) hookState_ = kSwingLeft;
        fishingLine_->setRotation(swingAngle_);
        break;
    case kSwingLeft:
        swingAngle_ -= 1;
        if (swingAngle_ <= -kMaxAngle) hookState_ = kSwingRight;
        fishingLine_->setRotation(swingAngle_);
        break;
    case kCasting: {
        lineScale_ += lineSpeed_;
        fishingLine_->setScaleY(lineScale_);
        const Vec2 at = hook_->getPosition();
        // The hook is moved only after the switch, so this sees last frame's position. Leaving by
        // either side or the bottom turns the cast into an empty reel.
        if (at.x < 0 || at.x > screen.width || at.y < 0) hookState_ = kReeling;
        break;
    }
    case kReeling:
        lineScale_ -= lineSpeed_;
        fishingLine_->setScaleY(lineScale_);
        // The test is on height, not length, so a slanted line stops while longer: at 30 degrees,
        // where the cosine is about 0.87, reeling ends at about 1.15 times the starting scale.
        if (hook_->getPosition().y > restY_) {
            hookState_ = savedSwingState_;
            // Undoes the speed set by a catch, so the next cast runs out at the normal rate.
            lineSpeed_ = static_cast<float>(scaleFactor_);
            isHooked_ = false;
            stopSoundLagan();
        }
        break;
    default:
        break;
    }
    const float length = lineSize_.height * lineScale_;
    const float a = swingAngle_ * kDegreesToRadians;
    // Places the hook at the line's lower end. At 0 degrees it hangs straight below the pivot; at
    // 30 degrees with length 100 it sits 50 to the left and about 87 below.
    hook_->setPosition(pivot_ - Vec2(std::sin(a) * length, std::cos(a) * length));
    hook_->setRotation(swingAngle_);
}

void MiniGameFishingScene::addOneFishToScene() {
    const Size screen = kMiniGameSizeDevice;
    const float k = static_cast<float>(scaleFactor_);
    const int type = createRandomInt(1, 16);
    FishTag* fish = FishTag::create(path("y" + std::to_string(type) + ".png"));
    if (!fish) return;
    fish->fishType = type;
    fish->size = fish->getContentSize();
    const float direction = createRandomInt(0, 9) > 4 ? 1.0f : -1.0f;
    // Gives 1.0 to 2.0 units per frame in steps of 0.1, times the scale factor; the sign is the
    // direction.
    fish->speed = (static_cast<float>(createRandomInt(0, 10)) / 10.0f + 1) * k * direction;
    const FishSwimRange range = fishSwimRange(screen.height, waterTop_, fish->size.height);
    const float y = static_cast<float>(createRandomInt(range.low, range.high));
    const float f = static_cast<float>(createRandomInt(0, 5));
    // Starts 1.0 to 1.5 fish widths beyond the edge. This must stay under the 2 widths at which
    // FishTag::swim treats a fish as gone, or it would be replaced at its first step.
    const float offset = fish->size.width * (f / 10.0f + 1);
    float x = 0;
    if (direction > 0) {
        fish->setScaleX(-1);
        x = -offset;
    } else {
        x = screen.width + offset;
    }
    fish->setAnchorPoint(Vec2(0.3f, 0.5f));
    fish->setPosition(x, y);
    fish->scheduleUpdate();
    addChild(fish, kCatchZ);

    // The interval is a minimum wait: a special fish can only appear when some fish is being
    // added, so it may come later than the interval ends.
    if (framesSinceSpecial_ <= specialInterval_) return;
    const int n = createRandomInt(11, 12);
    fish->setTexture(path("y" + std::to_string(n) + "_1.png"));
    fish->isSpecial = true;
    fish->speed = dynamicValue(2.1f) * direction;
    Animation* swim = Animation::create();
    for (int frame = 1; frame <= 4; ++frame)
        swim->addSpriteFrameWithFile(path("y" + std::to_string(n) + "_" + std::to_string(frame) + ".png"));
    swim->setDelayPerUnit(kSpecialFrameSeconds);
    fish->runAction(RepeatForever::create(Animate::create(swim)));
    framesSinceSpecial_ = 0;
    specialInterval_ = createRandomInt(5, 15) * kFramesPerSecond;
}

void MiniGameFishingScene::addShelleToScene() {
    ++shellCounter_;
    // At two shells no more are added, but the counter keeps rising, so a new one can follow as
    // soon as shellCount_ drops.
    if (shellCounter_ <= shellInterval_ || shellCount_ > 1) return;
    const Size screen = kMiniGameSizeDevice;
    // Reset before the shell is created, so a missing picture means waiting a whole new interval
    // rather than retrying every frame.
    shellCounter_ = 0;
    shellInterval_ = createRandomInt(3, 8) * kFramesPerSecond;
    ShellTag* shell = ShellTag::create(path("beike1.png"));
    if (!shell) return;
    shell->size = shell->getContentSize();
    shell->lifeFrames = createRandomInt(4, 6) * kFramesPerSecond;
    const float x = screen.width * static_cast<float>(createRandomInt(2, 8)) / 10;
    const float y = 25.0f * static_cast<float>(scaleFactor_) + screen.height * rand_0_1() / 10;
    shell->setPosition(x, y);
    shell->scheduleUpdate();
    shell->setOpacity(0);
    addChild(shell, kCatchZ);
    shell->runAction(FadeIn::create(kShellFadeInSeconds));
    ++shellCount_;
}

void MiniGameFishingScene::addBubbleToScene() {
    ++bubbleCounter_;
    // Equality is enough, because the counter rises by one per call and a new interval is drawn
    // only when it returns to 0.
    if (bubbleCounter_ != bubbleInterval_) return;
    const Size screen = kMiniGameSizeDevice;
    const float k = static_cast<float>(scaleFactor_);
    bubbleCounter_ = 0;
    bubbleInterval_ = createRandomInt(3, 6) * kFramesPerSecond;
    const int count = createRandomInt(1, 4);
    for (int i = 0; i < count; ++i) {
        BubbleTag* bubble = BubbleTag::create(path("pao.png"));
        if (!bubble) return;
        const float height = bubble->getContentSize().height;
        bubble->setPosition(screen.width * static_cast<float>(createRandomInt(2, 8)) / 10, -height);
        bubble->setScale(static_cast<float>(createRandomInt(0, 10)) / 10);
        // Stops the bubble short of the surface: with water at 660, scale factor 1, a draw of 50
        // and a height of 20 it is 590.
        bubble->topY = waterTop_ - static_cast<float>(createRandomInt(30, 100)) * k - height;
        addChild(bubble, kLabelZ);
        const float rise = (static_cast<float>(createRandomInt(0, 10)) / 10.0f + 1) * 30 * k;
        // The rise has no end of its own; BubbleTag::update stops it once topY is reached.
        bubble->runAction(RepeatForever::create(MoveBy::create(kBubbleStepSeconds, Vec2(0, rise))));
        bubble->scheduleUpdate();
    }
}

bool MiniGameFishingScene::touchesHook(const Node* node) const {
    return node && hook_ && node->getBoundingBox().intersectsRect(hook_->getBoundingBox());
}

// Turns the line back at once, even in the middle of a cast. The given speed lasts until
// fishHookUpdate finishes the reel.
void MiniGameFishingScene::hookCatch(float speed) {
    isHooked_ = true;
    hookState_ = kReeling;
    lineSpeed_ = speed;
    playSoundLagan();
}

// Two legs of one second each: up to the lift point while shrinking to 0.6, then down to the boat
// at boatScale. The flag is set between them. The node is not removed here, so its owner must
// watch for the arrival, and *finalLeg must outlive the action.
void MiniGameFishingScene::flyToBoat(Node* node, float boatScale, bool* finalLeg) {
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(kLiftSeconds, liftPoint_), ScaleTo::create(kLiftSeconds, 0.6f),
                      RotateBy::create(kLiftSeconds, 360)),
        CallFunc::create([finalLeg] { *finalLeg = true; }),
        Spawn::create(MoveTo::create(kLiftSeconds, boatPoint_), ScaleTo::create(kLiftSeconds, boatScale),
                      RotateBy::create(kLiftSeconds, 480))));
}

bool MiniGameFishingScene::reachedBoat(const Node* node) const {
    // Along the second leg's way (lift point to boat point): what is left of it.
    const Vec2 way = boatPoint_ - liftPoint_;
    const float length = way.length();
    // Also avoids dividing by zero when both points coincide.
    if (length <= kBoatReach) return true;
    const Vec2 left = boatPoint_ - node->getPosition();
    // Projects the remaining distance onto the second leg. For a way of (120, -50), length 130, a
    // node halfway has (60, -25) left, which gives 65. A node past the boat gives a negative value
    // and counts as arrived. So can one still rising from below, which is why FishTag::fly checks
    // finalLeg_ first.
    return (left.x * way.x + left.y * way.y) / length <= kBoatReach;
}

void MiniGameFishingScene::land(int points) {
    // The score is added first, so a missing label picture costs only the label.
    score_ += points;
    if (Sprite* label = Sprite::create(path("j" + std::to_string(points) + ".png"))) {
        label->setPosition(boatPoint_);
        addChild(label, kLabelZ);
        riseAndFade(label, 50);
    }
    minigame::playEffect("WhackBoo_normal.mp3");
}

void MiniGameFishingScene::showBonusLabel(const Vec2& where) {
    if (Sprite* label = Sprite::create(path("j5s.png"))) {
        label->setPosition(where);
        addChild(label, kLabelZ);
        riseAndFade(label, 60);
    }
}

// Stops the playback still held in reelSoundId_ before its id is overwritten, then plays at once
// and again every kReelSoundSeconds.
void MiniGameFishingScene::playSoundLagan() {
    if (reelSoundId_ >= 0) {
        AudioEngine::getInstance()->stopEffect(static_cast<unsigned>(reelSoundId_));
        reelSoundId_ = -1;
    }
    _playSoundLagan(kReelSoundSeconds);
    schedule([this](float delay) { _playSoundLagan(delay); }, kReelSoundSeconds, "lagan");
}

void MiniGameFishingScene::_playSoundLagan(float) {
    // Keeps only the newest playback's id; 0 or more means a reel sound is on, -1 means none.
    reelSoundId_ = static_cast<int>(AudioEngine::getInstance()->playEffect("lagan.mp3", false, 1.0f, 0.0f, 1.0f));
}

// Can be called with no sound playing, as after an empty cast. The timer has to go too, or it
// would start the sound again.
void MiniGameFishingScene::stopSoundLagan() {
    if (reelSoundId_ >= 0) AudioEngine::getInstance()->stopEffect(static_cast<unsigned>(reelSoundId_));
    reelSoundId_ = -1;
    unschedule("lagan");
}
