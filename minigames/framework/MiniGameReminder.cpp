/*
 * Builds the pre-game screen and switches to the chosen game after a short delay. The scene gets
 * the reminder layer and, as its sibling, the top layer that carries the visible parts. Control
 * runs from the start button through closeReminder and a keyed one-shot timer to closeScene, which
 * hands the game id to the table. That id is fixed when the scene is built, so a later change of
 * the global doesn't affect this screen.
 */
#include "minigames/framework/MiniGameReminder.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameBgLayer.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr const char* kStartKey = "MiniGameReminder::closeScene";
constexpr float kPanelHeight = 0.45f;  // of the design height
constexpr float kInstructionScale = 0.9f;

} // namespace

// The order matters: create runs init, which makes topLayer_, and gameId_ must be set before
// initReminderLayer, which derives picture names from it. If create fails, the scene holds at most
// the background.
Scene* MiniGameReminder::scene(int) {
    Scene* scene = Scene::create();
    if (MiniGameBgLayer* background = MiniGameBgLayer::layerWithFile(MiniGameUtil::getUICommonPath("tsbg.png")))
        scene->addChild(background, 0);
    if (MiniGameReminder* reminder = create()) {
        scene->addChild(reminder, 1);
        reminder->gameId_ = globle_GameId;
        reminder->initReminderLayer();
        scene->addChild(reminder->topLayer_.get(), 4);
    }
    return scene;
}

MiniGameReminder* MiniGameReminder::create() { return createWithInit<MiniGameReminder>(); }

bool MiniGameReminder::init() {
    PXAD::showAD(false);
    if (!MiniGameBaseLayer::init()) return false;
    size_ = kMiniGameSizeDevice;
    topLayer_ = Layer::create();
    MiniGameUtil::scaleLayerToMiddleTop(topLayer_.get(), size_);
    return true;
}

// Game 3 shows name3.png in the bar and remind3.png in the panel.
void MiniGameReminder::initReminderLayer() {
    const std::string name = format("name%d.png", gameId_);
    const std::string remind = format("remind%d.png", gameId_);
    if (Sprite* bar = Sprite::create(MiniGameUtil::getUICommonPath("bar1.png"))) {
        const Size b = bar->getContentSize();
        bar->setPosition(size_.width / 2, size_.height - b.height / 2);
        // Stretches the bar to the full design width: a 640 wide picture on a 768 wide design gets
        // 1.2. Its children stretch along, so they are placed in the bar's unscaled size b.
        bar->setScaleX(size_.width / b.width);
        if (Sprite* nameBar = Sprite::create(MiniGameUtil::getUICommonPath("gamenamebar.png"))) {
            const Size n = nameBar->getContentSize();
            nameBar->setPosition(n.width / 2, b.height / 2);
            minigame::addCommonSprite(nameBar, name.c_str(), Vec2(n.width / 2, n.height / 2));
            bar->addChild(nameBar);
        }
        minigame::addCommonButton(bar, "start.png", "start1.png", [this](Ref* sender) { closeReminder(sender); },
                                  [b](const Size& button) { return Vec2(b.width - button.width / 2, b.height / 2); });
        topLayer_->addChild(bar, 5);
    }
    // At z 0 the panel stays below the bar, which is at z 5.
    if (Sprite* panel = minigame::addCommonSprite(topLayer_.get(), "tsbar.png",
                                                  Vec2(size_.width / 2, kPanelHeight * size_.height), 0)) {
        const Size p = panel->getContentSize();
        if (Sprite* instructions = minigame::addCommonSprite(panel, remind.c_str(), Vec2(p.width / 2, p.height / 2)))
            instructions->setScale(kInstructionScale);
    }
}

void MiniGameReminder::closeReminder(Ref*) {
    // The sound plays on each tap, even when the switch is already pending.
    minigame::playButtonSound();
    // A second tap keeps the pending switch and its time.
    scheduleOnce([this](float delay) { closeScene(delay); }, kStartDelay, kStartKey);
}

void MiniGameReminder::closeScene(float) {
    // Logged by the table when the game has no scene; the screen then stays.
    MiniGameTable::replaceRunningScene(gameId_);
}
