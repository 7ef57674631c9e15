/*
 * Shows a round's result over the running game and leads from there back to the hub. The static
 * scene method copies the values into a new layer before building the panel, since the digit
 * labels are filled once, during that build. Everything visible hangs on the veil layer made in
 * init, so init must succeed first. The per-frame update keeps a count that Quit and Restart
 * compare with kReadyFrames, which holds back taps made right after the screen appears.
 */
#include "minigames/framework/MiniGameResult.h"

#include <cstdint>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGameMainPage.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/CoinMath.h"
#include "services/GameDataService.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kPanelStartScale = 0.3f;
constexpr float kGrowSeconds = 0.3f;
constexpr int kHubFromRound = 6;
constexpr float kGameOverStartScale = 0.3f;
constexpr float kGameOverEndScale = 1.2f;
constexpr float kGameOverGrowSeconds = 1;
constexpr float kGameOverFadeSeconds = 0.5f;
constexpr uint8_t kVeilOpacity = 150;

} // namespace

int getCoin = 0;

MiniGameResult::MiniGameResult() : gameId_(globle_GameId) {}

// If the layer can't be made, the caller still gets a holder, just an empty one.
Node* MiniGameResult::scene(int score, int coins, int best) {
    Scene* holder = Scene::create();
    if (MiniGameResult* layer = create()) {
        holder->addChild(layer, 0);
        layer->gameId_ = globle_GameId;
        layer->score_ = score;
        layer->coins_ = coins;
        layer->best_ = best;
        layer->initResultLayer();
    }
    return holder;
}

MiniGameResult* MiniGameResult::create() { return createWithInit<MiniGameResult>(); }

bool MiniGameResult::init() {
    PXAD::showAD(false);
    if (!Layer::init()) return false;
    popLayer_ = minigame::addOverlayVeil(this);
    if (!popLayer_) return false;
    // Without this, update would not run, the count would stay at 0 and Quit would never answer.
    scheduleUpdate();
    return true;
}

// Needs panel_ to exist, as the label becomes its child. The alignment arrives as an int because
// the header only forward-declares the label class, and is cast back here.
MiniGameImageLabelSprite* MiniGameResult::addDigits(const char* prefix, const Vec2& position, int value,
                                                    int alignment) {
    MiniGameImageLabelSprite* label = MiniGameImageLabelSprite::node();
    label->mapDigits(&MiniGameUtil::getUICommonPath, prefix);
    label->setPosition(position);
    label->setNumber(value, static_cast<MiniGameImageLabelSpriteTextAlignment>(alignment));
    panel_->addChild(label);
    return label;
}

void MiniGameResult::initResultLayer() {
    panel_ = Sprite::create(MiniGameUtil::getUICommonPath("gfbar.png"));
    // Without the panel picture nothing is built and the label pointers stay null.
    if (!panel_) return;
    panel_->setPosition(kMiniGameSizeDevice.width / 2, kMiniGameSizeDevice.height / 2);
    const Size p = panel_->getContentSize();
    minigame::addCommonSprite(panel_, "sc.png", Vec2(p.width / 2, 0.76f * p.height));
    scoreLabel_ = addDigits("time_", Vec2(p.width / 2, 0.65f * p.height), score_,
                            MiniGameImageLabelSpriteTextAlignmentCenter);
    minigame::addCommonSprite(panel_, "hs.png", Vec2(p.width / 2, 0.56f * p.height));
    bestLabel_ = addDigits("time_", Vec2(p.width / 2, 0.45f * p.height), best_,
                           MiniGameImageLabelSpriteTextAlignmentCenter);
    // The coins are worked out and drawn, but this game shows them to nobody.
    if (Sprite* gem = minigame::addCommonSprite(panel_, "gem2.png", Vec2(0.4f * p.width, 0.44f * p.height)))
        gem->setVisible(false);
    coinLabel_ = addDigits("hs_", Vec2(0.48f * p.width, 0.39f * p.height), coins_,
                           MiniGameImageLabelSpriteTextAlignmentLeft);
    coinLabel_->setVisible(false);
    minigame::addCommonButton(panel_, "quit1.png", "quit2.png", [this](Ref* sender) { Quit(sender); },
                              [p](const Size&) { return Vec2(p.width / 2, 0.283f * p.height); });
    // The panel grows from 0.3 to full size in 0.3 s, and its children scale with it, so they are
    // laid out in the unscaled size p.
    panel_->setScale(kPanelStartScale);
    panel_->runAction(ScaleTo::create(kGrowSeconds, 1));
    popLayer_->addChild(panel_);
}

// The count steps back once: the 30th update sets ready_ and puts it to 29, the 31st brings it to
// 30 again without a reset, and the 32nd makes it 31, the first value above kReadyFrames.
void MiniGameResult::update(float) {
    ++frameCount_;
    if (frameCount_ == kReadyFrames && !ready_) {
        ready_ = true;
        frameCount_ = kReadyFrames - 1;
    }
}

void MiniGameResult::Quit(Ref*) {
    if (!ready_ || frameCount_ <= kReadyFrames) return;
    minigame::playButtonSound();
    // The holder stays in the game scene, which goes with the pop.
    removeFromParentAndCleanup(true);
    Director* director = Director::getInstance();
    // Popping comes first so that the replace hits the hub underneath; in the other order the new
    // hub would take the game's place and be popped at once.
    director->popScene();
    director->replaceScene(MiniGameMainPage::scene(kHubFromRound, false));
}

// The title grows to 1.2 in 1 s and then fades for 0.5 s. The veil goes from clear to opacity 150
// in that same first second, so the dimming is complete when the fade begins.
void MiniGameResult::initGameOver() {
    Sprite* title = minigame::addCommonSprite(popLayer_, "gameOver.png",
                                              Vec2(kMiniGameSizeDevice.width / 2, kMiniGameSizeDevice.height / 2));
    if (title) {
        title->setScale(kGameOverStartScale);
        title->runAction(Sequence::create(ScaleTo::create(kGameOverGrowSeconds, kGameOverEndScale),
                                          FadeOut::create(kGameOverFadeSeconds)));
    }
    popLayer_->setOpacity(0);
    popLayer_->runAction(FadeTo::create(kGameOverGrowSeconds, kVeilOpacity));
}

// Tests the same count as Quit, so the step back in update delays it to the 32nd update as well.
// The coins are credited before the scene is replaced.
void MiniGameResult::Restart(Ref*) {
    if (frameCount_ <= kReadyFrames) return;
    minigame::playButtonSound();
    upLoadData();
    MiniGameTable::replaceRunningScene(gameId_);
}

// getCoin is overwritten, not added to, so it holds just the latest credit, while a second call
// would add the coins to the stored total again.
void MiniGameResult::upLoadData() {
    getCoin = coins_;
    GameDataService* coins = GameDataService::getGameInstance();
    coins->setCurrentCoins(addCoinsSaturated(coins->getCurrentCoins(), coins_));
}
