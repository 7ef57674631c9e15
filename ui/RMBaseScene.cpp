#include "ui/RMBaseScene.h"

#include "services/PXSpread.h"
#include "ui/SceneHooks.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

using namespace engine;

namespace {

MenuItemImage* addButton(Node* parent, const char* image, MenuItem::Callback callback) {
    MenuItemImage* item = MenuItemImage::create(image, image, std::move(callback));
    if (!item) return nullptr;
    Menu* menu = Menu::create(item, nullptr);
    menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(Vec2::ZERO);
    parent->addChild(menu, 0);
    return item;
}

} // namespace

bool RMBaseScene::init() { return RMKeyPadScence::init(); }

void RMBaseScene::onEnter() { RMKeyPadScence::onEnter(); }

void RMBaseScene::runPulse(Node* item) {
    item->setScale(0.1f);
    item->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f),
                                                           ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f),
                                                           DelayTime::create(2.0f), nullptr)));
}

void RMBaseScene::showPrivacyPolicy() { PXSpread::showPrivacyPolicy(); }

MenuItemImage* RMBaseScene::addPrivacyPolicyButton(Node* parent) {
    return addButton(parent, "common/privacy.png", [this](Ref*) { showPrivacyPolicy(); });
}

MenuItemImage* RMBaseScene::addMiniGameButton(Node* layer) {
    MenuItemImage* item = addButton(layer, "common/ui_gift.png", [this](Ref* sender) { showMiniGames(sender); });
    if (item) runPulse(item);
    AudioEngine::getInstance()->stopAllEffects();
    return item;
}

void RMBaseScene::showMiniGames(Ref*) {
    AudioEngine::getInstance()->stopAllEffects();
    // The hub lives above the toolkit; the start-up says how to make it.
    Scene* hub = SceneHooks::makeMiniGameHub();
    if (!hub) {
        log("RMBaseScene: the mini-game hub is not available yet");
        return;
    }
    Director::getInstance()->pushScene(hub);
}

MenuItemImage* RMBaseScene::addBatteryButton(Node* layer) {
    MenuItemImage* item = addButton(layer, "ui_battery_icon.png", [this](Ref* sender) { showBatteryAlert(sender); });
    if (item) runPulse(item);
    return item;
}

void RMBaseScene::showBatteryAlert(Ref*) { PXSpread::showQuillampAlert(); }
