/*
 * Draws the bar at the top of a mini-game: ad strip, pause button, clock and score. The pieces
 * hang on barLayer_, which is fitted to the top middle of the window and laid out in the mini-game
 * design size. The game hands in its numbers through getScoreAndTimer, which only stores them;
 * update copies them to the digit labels every frame. The pause button pushes the pause scene over
 * the game.
 */
#include "minigames/framework/MiniGameCommomBgLayer.h"

#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGamePause.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kGameBarBelowTop = 100;  // the game bar hangs this far under the ad strip's top
constexpr float kRowBelowTop = 147;      // clock and score icon centres, from the top
constexpr float kDigitsBelowIcon = 20;   // the digit rows' baseline under the icon centres
constexpr const char* kDigitPrefix = "time_";

// The label is owned by parent once added; the pointer returned is for later setNumber calls.
MiniGameImageLabelSprite* digitLabel(Node* parent, const Vec2& position, int value) {
    MiniGameImageLabelSprite* label = MiniGameImageLabelSprite::node();
    label->mapDigits(&MiniGameUtil::getUICommonPath, kDigitPrefix);
    label->setPosition(position);
    label->setNumber(value, MiniGameImageLabelSpriteTextAlignmentLeft);
    parent->addChild(label);
    return label;
}

} // namespace

MiniGameCommomBgLayer* MiniGameCommomBgLayer::creatUILayer(bool showTimer, int seconds) {
    auto* layer = new MiniGameCommomBgLayer(showTimer, seconds);
    layer->autorelease();
    // The layer is already autoreleased, so a failed init needs no delete here.
    return layer->init() ? layer : nullptr;
}

Scene* MiniGameCommomBgLayer::scene() { return Scene::create(); }

bool MiniGameCommomBgLayer::init() {
    PXAD::showAD(true);
    if (!Layer::init()) return false;
    size_ = kMiniGameSizeDevice;
    barLayer_ = Layer::create();
    MiniGameUtil::scaleLayerToMiddleTop(barLayer_, size_);
    addChild(barLayer_, kBarLayerZ);
    addBar();
    initTimer();
    const Vec2 scoreIcon(size_.width * 0.45f, size_.height - kRowBelowTop);
    minigame::addCommonSprite(barLayer_, "sc.png", scoreIcon);
    // The digits start to the right of the icon and 20 below its centre, so 147 + 20 = 167 under
    // the top.
    scoreLabel_ = digitLabel(barLayer_, Vec2(size_.width * 0.55f, scoreIcon.y - kDigitsBelowIcon), score_);
    scheduleUpdate();
    return true;
}

void MiniGameCommomBgLayer::addBar() {
    const float W = size_.width;
    const float H = size_.height;
    if (Sprite* strip = Sprite::create(MiniGameUtil::getUICommonPath("ui_ad.png"))) {
        const Size s = strip->getContentSize();
        strip->setPosition(W / 2, H - s.height / 2);
        // Stretched in width only: a strip 640 wide in a design 768 wide gets a scale of 1.2 and
        // keeps its height.
        strip->setScaleX(W / s.width);
        barLayer_->addChild(strip);
    }
    Sprite* bar = Sprite::create(MiniGameUtil::getUICommonPath("gamebar1.png"));
    // The pause button is a child of the bar, so without the bar's picture there is no pause
    // button either.
    if (!bar) return;
    const Size b = bar->getContentSize();
    bar->setPosition(W * 0.5f, H - b.height / 2 - kGameBarBelowTop);
    bar->setScaleX(W / b.width);
    // In the bar's own coordinates, so the button shares its stretch.
    minigame::addCommonButton(bar, "pause1.png", "pause2.png", [this](Ref* sender) { Pause(sender); },
                              [b](const Size& button) { return Vec2(b.width - 0.5f * button.width, 0.6f * b.height); });
    barLayer_->addChild(bar);
}

void MiniGameCommomBgLayer::initTimer() {
    // Without a timer, or without the clock picture, no timer label is made here, which is why
    // update checks for it.
    if (!showTimer_) return;
    Sprite* clock = Sprite::create(MiniGameUtil::getUICommonPath("clock.png"));
    if (!clock) return;
    const Size c = clock->getContentSize();
    clock->setPosition(0.5f * c.width, size_.height - kRowBelowTop);
    barLayer_->addChild(clock);
    timerLabel_ = digitLabel(barLayer_, Vec2(1.05f * c.width, clock->getPositionY() - kDigitsBelowIcon), time_);
}

void MiniGameCommomBgLayer::getScoreAndTimer(int seconds, int score) {
    time_ = seconds;
    score_ = score;
}

void MiniGameCommomBgLayer::update(float) {
    if (showTimer_ && time_ >= 0) {
        // Sounds once for each drop seen, not once per frame: going from 10 to 9 plays the effect
        // and stores 9, and the following frames at 9 stay silent. A later rise is silent too,
        // until the time falls below the lowest value stored.
        if (time_ < lastTick_) {
            minigame::playEffect("counter.mp3");
            lastTick_ = time_;
        }
        if (timerLabel_) timerLabel_->setNumber(time_, MiniGameImageLabelSpriteTextAlignmentLeft);
    }
    // A negative score, like a negative time, leaves the digits as they were.
    if (score_ >= 0 && scoreLabel_) scoreLabel_->setNumber(score_, MiniGameImageLabelSpriteTextAlignmentLeft);
}

void MiniGameCommomBgLayer::Pause(Ref*) {
    // Running effects are stopped before the button sound, which would otherwise be cut off with
    // them.
    AudioEngine::getInstance()->stopAllEffects();
    minigame::playButtonSound();
    Director::getInstance()->pushScene(MiniGamePause::scene());
    isPaused_ = true;
}
