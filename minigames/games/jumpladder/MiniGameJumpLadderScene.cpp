/*
 * Runs the ladder climb: a button press sends the climber one or two clouds up the stair, and the
 * landing either scores or sets off a bomb. After the first jump the climber stays in place while
 * the clouds and scenery slide past, with new clouds appended at the top and old ones dropped on
 * the left. climberCloud_ is an index into clouds_, so whatever removes clouds from the front must
 * lower it too. The round is counted in frames and ends through addGameOver(), on time or shortly
 * after a blast.
 */
#include "minigames/games/jumpladder/MiniGameJumpLadderScene.h"

#include <cstdint>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kButtonLayerZ = 3;
constexpr int kMiddleLayerZ = -1;
constexpr int kWorldLayerZ = 1;
constexpr float kClimberFrameSeconds = 0.05f;
constexpr float kBlastFrameSeconds = 0.1f;

const char* path(const std::string& file) { return MiniGameUtil::getGetJumpLadderPath(file.c_str()); }

// Both ends are included, and the pattern needs one integer placeholder for the picture number.
Animation* framesOf(const char* pattern, int first, int last, float delay) {
    Animation* animation = Animation::create();
    for (int i = first; i <= last; ++i) animation->addSpriteFrameWithFile(path(format(pattern, i)));
    animation->setDelayPerUnit(delay);
    return animation;
}

} // namespace

Scene* MiniGameJumpLadderScene::scene() {
    MiniGameJumpLadderScene* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->hud_);
    if (!scene) return nullptr;
    // The buttons and the middle ground are siblings of the game in the scene, not its children,
    // so init() can only create them; they find their parent here.
    scene->addChild(game->buttonLayer_.get(), kButtonLayerZ);
    scene->addChild(game->middleLayer_.get(), kMiddleLayerZ);
    // Comes last because the countdown is added to the game's parent. It also replaces the running
    // state set by init() with waiting, which holds the clock until goStart().
    game->initCountDownLayer();
    return scene;
}

MiniGameJumpLadderScene* MiniGameJumpLadderScene::create() { return createWithInit<MiniGameJumpLadderScene>(); }

bool MiniGameJumpLadderScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    size_ = kMiniGameSizeDevice;
    firstJump_ = true;
    cloudsSinceBomb_ = 0;
    roundLength_ = kRoundFrames;
    framesPlayed_ = 0;
    score_ = 0;
    runState_ = kRunning;
    bestScore_ = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);
    // Has to be set before initDaojuBeijing(), which multiplies its places by it: (123, 342)
    // becomes (246, 684).
    k_ = 2.0f;

    worldLayer_ = Layer::create();
    buttonLayer_ = Layer::create();
    middleLayer_ = Layer::create();
    addChild(worldLayer_, kWorldLayerZ);
    MiniGameUtil::scaleLayerToMiddleTop(worldLayer_, size_);

    initDaojuBeijing();
    InitPropArray();

    middleGround_ = Sprite::create(path("zhongjing.png"));
    if (middleGround_) {
        middleGround_->setAnchorPoint(Vec2(0, 0));
        middleGround_->setPosition(0, 0);
        middleLayer_->addChild(middleGround_);
    }

    oneStepButton_ = MenuItemImage::create(path("anniu3.png"), path("anniu4.png"),
                                           [this](Ref* sender) { oneGridItemClick(sender); });
    twoStepButton_ = MenuItemImage::create(path("anniu1.png"), path("anniu2.png"),
                                           [this](Ref* sender) { twoGridItemClick(sender); });
    // A button whose picture failed is left out, so the menu holds no null and the other button
    // still works.
    std::vector<MenuItem*> buttons;
    if (oneStepButton_) buttons.push_back(oneStepButton_);
    if (twoStepButton_) buttons.push_back(twoStepButton_);
    Menu* menu = Menu::createWithArray(buttons);
    menu->setPosition(size_.width / 2, size_.height * 0.15f);
    menu->alignItemsHorizontallyWithPadding(10 * k_);
    buttonLayer_->addChild(menu);

    scheduleUpdate();
    return true;
}

void MiniGameJumpLadderScene::initDaojuBeijing() {
    const Vec2 places[] = {Vec2(123 * k_, 342 * k_), Vec2(262 * k_, 396 * k_)};
    for (const Vec2& place : places) {
        Sprite* decoration = Sprite::create(path(format("beidaoju%d.png", 1 + random() % 6)));
        if (!decoration) continue;
        decoration->setPosition(place);
        worldLayer_->addChild(decoration, 0);
        decorations_.pushBack(decoration);
    }
}

// The opening stair is fixed in kind: a bare cloud under the climber, four with items, then a bomb
// at index 5.
void MiniGameJumpLadderScene::InitPropArray() {
    for (int i = 0; i < 6; ++i) SortInitOneActor(i);
    log("prop NUM = %zd", static_cast<ssize_t>(clouds_.size()));
}

void MiniGameJumpLadderScene::SortInitOneActor(int i) {
    LadderProp* cloud = nullptr;
    if (i == 0) {
        cloud = LadderProp::create(false, 0);
    } else if (i == 5) {
        cloud = LadderProp::create(true, 0);
        cloudsSinceBomb_ = 0;
    } else {
        cloud = LadderProp::create(false, -1);
    }
    if (!cloud) return;
    const float visibleWidth = cloud->getCloud() ? cloud->getCloud()->getContentSize().width : 0;
    cloud->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Vec2 step = stairStep();
    // The first cloud's centre is 0.6 of its width from the left, so one 200 wide sits at 120 with
    // its edge at 20. Cloud i follows i steps further up the stair.
    cloud->setPosition(visibleWidth * 0.6f + step.x * static_cast<float>(i), size_.height * 0.3f + step.y * static_cast<float>(i));
    worldLayer_->addChild(cloud, 1);
    if (i == 0) {
        climberCloud_ = 0;
        climber_ = Sprite::create(path("ren1.png"));
        if (climber_) {
            climber_->setAnchorPoint(Vec2(0.6f, 0));
            climber_->setPosition(cloud->getPosition());
            worldLayer_->addChild(climber_, 2);
        }
    }
    clouds_.pushBack(cloud);
}

void MiniGameJumpLadderScene::initCountDownLayer() {
    if (Node* parent = getParent()) parent->addChild(MiniGameCountDownLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    runState_ = kWaiting;
}

void MiniGameJumpLadderScene::goStart() { runState_ = kRunning; }

void MiniGameJumpLadderScene::oneGridItemClick(Ref*) { press(1); }
void MiniGameJumpLadderScene::twoGridItemClick(Ref*) { press(2); }

// The buttons stay off until land(), because climberCloud_ already names the target while the
// climber is still in the air. A second press in between would move the index on before the first
// landing was judged.
void MiniGameJumpLadderScene::press(int steps) {
    if (blownUp_ || !climber_) return;
    setButtonsEnabled(false);
    minigame::playEffect("touchWrong.mp3");
    climberCloud_ += steps;
    const Vec2 step = stairStep();
    // The first jump carries the climber along the stair and leaves the world still. Later jumps
    // have no net movement; moveBg() slides the world back by the same steps, so the target cloud
    // arrives under the climber.
    if (firstJump_) {
        firstJump_ = false;
        const float height = step.y * (steps == 1 ? 1.5f : 2.5f);
        climber_->runAction(JumpBy::create(kJumpSeconds, step * static_cast<float>(steps), height, 1));
    } else {
        const float height = step.y * (steps == 1 ? 2.0f : 3.0f);
        climber_->runAction(JumpBy::create(kJumpSeconds, Vec2(0, 0), height, 1));
        moveBg(steps);
    }
    Animation* frames = framesOf("ren%d.png", 1, 4, kClimberFrameSeconds);
    frames->setRestoreOriginalFrame(true);
    // The landing follows the end of the four pictures, 4 x 0.05 = 0.2 s, not the end of the jump.
    // The frame count and delay must therefore be kept in step with kJumpSeconds.
    climber_->runAction(Sequence::create(Animate::create(frames), CallFuncN::create([this, steps](Node* sender) {
        if (steps == 1) jumpOneGridEndCallBack(sender);
        else jumpTwoGridEndCallBack(sender);
    })));
}

void MiniGameJumpLadderScene::moveBg(int steps) {
    const Vec2 slide = stairStep() * -static_cast<float>(steps);
    if (middleGround_) {
        // Its anchor is the lower left corner, so below minus its width it is wholly past the left
        // edge. It is dropped for good, and later calls skip it.
        if (middleGround_->getPositionX() < -middleGround_->getContentSize().width) {
            middleGround_->removeFromParentAndCleanup(true);
            middleGround_ = nullptr;
        } else {
            middleGround_->runAction(MoveBy::create(kJumpSeconds, slide));
        }
    }
    updateBeiJingDaoju(steps);
    ChangePropArray(steps);
}

// The product wraps in unsigned arithmetic, where signed overflow would be undefined, and is then
// read as signed. Thus 3 gives 15 % 10 = 5, while 500000000 wraps to -1794967296 and gives -6;
// results lie between -9 and 9.
int MiniGameJumpLadderScene::decorationJitterX(int r) {
    return static_cast<int32_t>(5u * static_cast<uint32_t>(r)) % 10;
}

// Wrapped in the same way. An even r gives 0 and an odd one 2 or -2: 3 gives 30 % 4 = 2.
int MiniGameJumpLadderScene::decorationJitterY(int r) {
    return static_cast<int32_t>(10u * static_cast<uint32_t>(r)) % 4;
}

void MiniGameJumpLadderScene::updateBeiJingDaoju(int steps) {
    Sprite* first = decorations_.front();
    // Just the oldest decoration is tested, so at most one is replaced per jump. Its successor
    // starts beyond the right and top edges and joins the list before the slide, so it moves along
    // with the others.
    if (first && first->getPositionX() < -first->getContentSize().width) {
        first->removeFromParentAndCleanup(true);
        decorations_.eraseObject(first);
        if (Sprite* next = Sprite::create(path(format("beidaoju%d.png", 1 + random() % 6)))) {
            const int jx = decorationJitterX(random());
            const int jy = decorationJitterY(random());
            const Size size = next->getContentSize();
            next->setPosition(size_.width + size.width * 0.5f + static_cast<float>(jx),
                              size_.height + size.height + static_cast<float>(jy));
            worldLayer_->addChild(next, 0);
            decorations_.pushBack(next);
        }
    }
    const Vec2 slide = stairStep() * -static_cast<float>(steps);
    for (Sprite* decoration : decorations_) decoration->runAction(MoveBy::create(kJumpSeconds, slide));
    log("updateBeiJingDaoju daojuBeijing NUM = %zd", static_cast<ssize_t>(decorations_.size()));
}

// New clouds are added before the slide starts, since each takes its place from the last cloud's
// position at rest. After a single step the new cloud ends up where the last one stood. Adding as
// many clouds as steps keeps the stretch ahead of the climber from running out.
void MiniGameJumpLadderScene::ChangePropArray(int steps) {
    addPropActor();
    if (steps == 2) addPropActor();
    const Vec2 slide = stairStep() * -static_cast<float>(steps);
    for (LadderProp* cloud : clouds_) cloud->runAction(MoveBy::create(kJumpSeconds, slide));
}

void MiniGameJumpLadderScene::addPropActor() {
    // The chance of a bomb grows with the clouds since the last one: none for 0 or 1, 20 in 100 at
    // 2, 30 at 3 to 5 and 50 from 6 on. At least two harmless clouds thus lie between bombs, so a
    // jump of one or two can get past.
    const int c = cloudsSinceBomb_;
    int bombBelow = -1;  // a bomb when random() % 100 is at most this
    if (c == 2) bombBelow = 19;
    else if (c >= 3 && c <= 5) bombBelow = 29;
    else if (c >= 6) bombBelow = 49;
    const bool bomb = bombBelow >= 0 && random() % 100 <= bombBelow;
    LadderProp* cloud = LadderProp::create(bomb, bomb ? 0 : -1);
    // A failed cloud leaves the counter alone, so the spacing between bombs still counts real
    // clouds.
    if (!cloud) return;
    if (bomb) cloudsSinceBomb_ = 0;
    else ++cloudsSinceBomb_;
    cloud->setAnchorPoint(Vec2(0.5f, 0.5f));
    LadderProp* last = clouds_.back();
    cloud->setPosition(last ? last->getPosition() + stairStep() : Vec2(0, 0));
    worldLayer_->addChild(cloud, 1);
    clouds_.pushBack(cloud);
    log("addPropActor prop NUM = %zd", static_cast<ssize_t>(clouds_.size()));
}

void MiniGameJumpLadderScene::jumpOneGridEndCallBack(Node*) { land(1); }
void MiniGameJumpLadderScene::jumpTwoGridEndCallBack(Node*) { land(2); }

void MiniGameJumpLadderScene::land(int steps) {
    LadderProp* cloud = climberCloud_ >= 0 ? clouds_.at(static_cast<size_t>(climberCloud_)) : nullptr;
    if (!cloud) {
        log("MiniGameJumpLadderScene: no cloud %d to land on", climberCloud_);
    } else if (cloud->isBomb()) {
        cloud->stopAllActions();
        // The bomb cloud is hidden but stays in clouds_, so the indices do not shift.
        cloud->setVisible(false);
        propBombRunAction();
    } else {
        score_ += steps;
        cloud->propFadeOut();
        // One removal is tried per step climbed, for clouds whose centre has passed the left edge.
        // Each removal shifts the list down by one: with the climber at index 4 and two clouds
        // gone, it stands at 2.
        for (int test = 0; test < steps; ++test) {
            LadderProp* lowest = clouds_.front();
            if (!lowest || lowest->getPositionX() >= 0) continue;
            lowest->removeFromParentAndCleanup(true);
            clouds_.eraseObject(lowest);
            --climberCloud_;
        }
        log(steps == 1 ? "jumpOneGridEndCallBack prop NUM = %zd" : "jumpTwoGridEndCallBack prop NUM = %zd",
            static_cast<ssize_t>(clouds_.size()));
    }
    // Also reached after a bomb, but press() then returns early because blownUp_ is set.
    setButtonsEnabled(true);
}

void MiniGameJumpLadderScene::propBombRunAction() {
    if (Sprite* blast = Sprite::create(path("baozha_1.png"))) {
        blast->setPosition(climber_ ? climber_->getPosition() : Vec2(0, 0));
        worldLayer_->addChild(blast, 3);
        blast->runAction(Animate::create(framesOf("baozha_%d.png", 1, 3, kBlastFrameSeconds)));
    }
    minigame::playEffect("WhackBoo_boom.mp3");
    // Blocks further jumps and starts the frame count in hitBombProcess(), which leaves time for
    // the blast to be seen. The round clock keeps running meanwhile.
    blownUp_ = true;
    blastFrames_ = 0;
}

void MiniGameJumpLadderScene::setButtonsEnabled(bool enabled) {
    if (oneStepButton_) oneStepButton_->setEnabled(enabled);
    if (twoStepButton_) twoStepButton_->setEnabled(enabled);
}

void MiniGameJumpLadderScene::update(float) {
    if (runState_ != kRunning) return;
    GameTimeUpdate();
    // The state is tested again because the clock may have just ended the round; a blast finishing
    // in the same frame would otherwise add a second game-over layer.
    if (runState_ == kRunning) hitBombProcess();
}

void MiniGameJumpLadderScene::GameTimeUpdate() {
    ++framesPlayed_;
    // Fractions are cut off: 60 frames left show 1 second and 59 show 0, so the display reaches 0
    // a second before the round ends.
    const int secondsLeft =
        static_cast<int>(static_cast<float>(roundLength_ - framesPlayed_) / static_cast<float>(kFramesPerSecond));
    if (hud_) hud_->getScoreAndTimer(secondsLeft, score_);
    if (framesPlayed_ == roundLength_) addGameOver();
}

void MiniGameJumpLadderScene::hitBombProcess() {
    if (!blownUp_) return;
    if (++blastFrames_ == kBlastFrames) addGameOver();
}

void MiniGameJumpLadderScene::addGameOver() {
    if (Node* parent = getParent()) parent->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
    // Stops update(), so neither the clock nor the blast can end the round again.
    runState_ = kOver;
}

void MiniGameJumpLadderScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score_, bestScore_); }

// lrand48 yields no negative values, so remainders taken from it, such as % 100, stay within 0 to
// 99.
int MiniGameJumpLadderScene::random() { return static_cast<int>(random_lrand48()); }
