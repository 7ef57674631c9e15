/*
 * Builds the pause screen and its three ways out, each a change to the director's scene stack. The
 * screen lies on top of the paused round: closing pops back to that round, Restart puts a new
 * round in its place, and Quit goes one scene further down and puts a new hub there. init prepares
 * the bar layer and the panel, and scene() then joins them with the background.
 */
#include "minigames/framework/MiniGamePause.h"

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameBgLayer.h"
#include "minigames/framework/MiniGameMainPage.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr const char* kCloseKey = "MiniGamePause::closePage";
constexpr int kHubFromRound = 6;

} // namespace

// Copied once, so Restart builds the same game even if the global changes while this screen is
// open.
MiniGamePause::MiniGamePause() : gameId_(globle_GameId) {}

Scene* MiniGamePause::scene() {
    Scene* scene = Scene::create();
    if (MiniGameBgLayer* background = MiniGameBgLayer::layerWithFile(MiniGameUtil::getUICommonPath("gamebg.png")))
        scene->addChild(background, 0);
    if (MiniGamePause* pause = create()) {
        scene->addChild(pause, 1);
        // The bar layer is a sibling of the pause layer, not its child, so its z of 4 sets it
        // above the whole pause layer at 1.
        scene->addChild(pause->barLayer_.get(), 4);
    }
    return scene;
}

MiniGamePause* MiniGamePause::create() { return createWithInit<MiniGamePause>(); }

bool MiniGamePause::init() {
    PXAD::showAD(false);
    if (!MiniGameBaseLayer::init()) return false;
    size_ = kMiniGameSizeDevice;
    barLayer_ = Layer::create();
    MiniGameUtil::scaleLayerToMiddleTop(barLayer_.get(), size_);
    addTopBar();
    addPanel();
    scheduleUpdate();
    return true;
}

void MiniGamePause::addTopBar() {
    Sprite* bar = Sprite::create(MiniGameUtil::getUICommonPath("gamebar1.png"));
    if (!bar) return;
    const Size b = bar->getContentSize();
    bar->setPosition(size_.width / 2, size_.height - b.height / 2);
    bar->setScaleX(size_.width / b.width);
    if (Sprite* strip = Sprite::create(MiniGameUtil::getUICommonPath("dbar.png"))) {
        const Size s = strip->getContentSize();
        // Coordinates inside the bar are in its unstretched size, so half of b.width is the middle
        // whatever the stretch.
        strip->setPosition(b.width / 2, 0.9f * s.height);
        bar->addChild(strip);
        minigame::addCommonSprite(strip, "pause.png", Vec2(s.width / 2, s.height / 2));
    }
    minigame::addCommonButton(bar, "x1.png", "x2.png", [this](Ref* sender) { closePause(sender); },
                              [b](const Size& button) { return Vec2(b.width - 0.5f * button.width, 0.85f * button.height); });
    barLayer_->addChild(bar, 5);
}

void MiniGamePause::addPanel() {
    Sprite* panel = minigame::addCommonSprite(this, "pbar.png", Vec2(size_.width / 2, size_.height / 2), 5);
    if (!panel) return;
    const Size p = panel->getContentSize();
    MenuItemImage* restart = MenuItemImage::create(MiniGameUtil::getUICommonPath("re1.png"),
                                                   MiniGameUtil::getUICommonPath("re2.png"),
                                                   [this](Ref* sender) { Restart(sender); });
    MenuItemImage* quit = MenuItemImage::create(MiniGameUtil::getUICommonPath("quit1.png"),
                                                MiniGameUtil::getUICommonPath("quit2.png"),
                                                [this](Ref* sender) { Quit(sender); });
    Menu* menu = Menu::create();
    // With the menu at the panel's lower-left corner, the buttons can be placed by fractions of
    // the panel's size.
    menu->setPosition(Vec2(0, 0));
    // A button that could not be made is skipped, and the other one still gets its place.
    if (restart) {
        restart->setPosition(p.width / 2, 0.65f * p.height);
        menu->addChild(restart);
    }
    if (quit) {
        quit->setPosition(p.width / 2, 0.35f * p.height);
        menu->addChild(quit);
    }
    panel->addChild(menu);
}

void MiniGamePause::closePause(Ref*) {
    minigame::playButtonSound();
    // A pending close stays the one close: scheduling its key again keeps its time.
    scheduleOnce([this](float delay) { closePage(delay); }, kCloseDelay, kCloseKey);
}

void MiniGamePause::closePage(float) {
    // Undoes the hiding done in init, just before the round comes back.
    PXAD::showAD(true);
    Director::getInstance()->popScene();
}

void MiniGamePause::Restart(Ref*) {
    minigame::playButtonSound();
    // Built before the stack is touched, so a failure leaves both the pause screen and the old
    // round where they were.
    Scene* round = MiniGameTable::createScene(gameId_);
    if (!round) return;  // logged; the pause screen stays
    Director* director = Director::getInstance();
    // The pop uncovers the old round, which replaceScene then swaps for the new one; the scenes
    // below stay, and the stack does not grow with repeated restarts.
    director->popScene();
    director->replaceScene(round);
}

void MiniGamePause::Quit(Ref*) {
    minigame::playButtonSound();
    Director* director = Director::getInstance();
    // The first pop removes this screen and the second the round; replaceScene then swaps the
    // scene beneath them. This needs at least three scenes on the stack, with the round directly
    // below this one.
    director->popScene();
    director->popScene();
    // Passing false makes the hub clear the shared prop record, so no prop carries over from the
    // abandoned round.
    director->replaceScene(MiniGameMainPage::scene(kHubFromRound, false));
}
