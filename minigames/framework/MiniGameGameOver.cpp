/*
 * Builds the game-over panel, animates it in and passes the player's OK on to the delegate. The
 * panel is a child of the veil, yet each has its own action, so one grows while the other darkens
 * over about the same 0.3 s. The interstitial waits on a timer of this layer that runs apart from
 * the button; removing the layer with cleanup is what cancels it.
 */
#include "minigames/framework/MiniGameGameOver.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kPanelStartScale = 0.01f;
constexpr float kPanelWait = 0.01f;
constexpr float kGrowSeconds = 0.3f;
constexpr const char* kInterstitialKey = "MiniGameGameOver::loadADInterstitial";

} // namespace

Scene* MiniGameGameOver::scene(MiniGameGameOverDelegate* delegate) {
    return minigame::sceneHoldingOverlay<MiniGameGameOver>(delegate);
}

MiniGameGameOver* MiniGameGameOver::create() { return createWithInit<MiniGameGameOver>(); }

bool MiniGameGameOver::init() {
    PXAD::showAD(false);
    if (!Layer::init()) return false;
    popLayer_ = minigame::addOverlayVeil(this);
    if (!popLayer_) return false;

    panel_ = minigame::addCommonSprite(popLayer_, "newpannel.png",
                                       Vec2(kMiniGameSizeDevice.width / 2, kMiniGameSizeDevice.height / 2));
    if (panel_) {
        const Size p = panel_->getContentSize();
        // Positions are fractions of the panel's own size, so the pieces grow with it: on a panel
        // 400 high, the title, text and button sit at 320, 240 and 120.
        minigame::addCommonSprite(panel_, "gameOver.png", Vec2(p.width / 2, 0.8f * p.height));
        minigame::addCommonSprite(panel_, "newzi.png", Vec2(p.width / 2, 0.6f * p.height));
        minigame::addCommonButton(panel_, "ok1.png", "ok2.png", [this](Ref* sender) { actionEndCallback(sender); },
                                  [p](const Size&) { return Vec2(p.width / 2, 0.3f * p.height); });
        panel_->setScale(kPanelStartScale);
        // The short wait comes before the growth, so the panel reaches full size at about 0.31 s.
        panel_->runAction(Sequence::create(DelayTime::create(kPanelWait), ScaleTo::create(kGrowSeconds, 1)));
    }
    // Opacity is cleared first so that FadeTo climbs from 0 to 150.
    popLayer_->setOpacity(0);
    popLayer_->runAction(FadeTo::create(kGrowSeconds, kVeilOpacity));
    scheduleOnce([this](float delay) { loadADInterstitial(delay); }, kInterstitialDelay, kInterstitialKey);
    return true;
}

void MiniGameGameOver::loadADInterstitial(float) { PXAD::showInterstritial(); }

void MiniGameGameOver::actionEndCallback(Ref*) {
    minigame::playButtonSound();
    // The delegate hears of it before the overlay goes, as close() may end this object's life.
    if (delegate_) delegate_->ToResult();
    close();
}

void MiniGameGameOver::close() { removeFromParentAndCleanup(true); }
