/*
 * Shows a get button that starts a rewarded video and a back button that leaves the screen. The
 * video tap records in the shared service what the reward is for and then asks for the ad, so no
 * coins are added in this code. Leaving reports to the optional delegate and removes the layer.
 */
#include "legacy/coins/UI_PurchaseCoinsLayer.h"

#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "services/GameSharedService.h"
#include "services/PXAD.h"

using namespace engine;

UI_PurchaseCoinsLayer* UI_PurchaseCoinsLayer::create(UI_PurchaseCoinsDelegate* delegate) { return engine::createWithInit<UI_PurchaseCoinsLayer>(&UI_PurchaseCoinsLayer::initWithDelegate, delegate); }

bool UI_PurchaseCoinsLayer::initWithDelegate(UI_PurchaseCoinsDelegate* delegate) {
    // The plain layer's set-up, not the story base's: the back key stays off here.
    if (!Layer::init()) return false;
    delegate_ = delegate;
    coindialog::Frame frame;
    if (!coindialog::buildFrame(this, "ui_azjmb.png", frame)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;

    frame.menu->setAnchorPoint(Vec2(0, 0));
    coindialog::addButton(frame.menu, "ui_gban_1.png", "ui_gban_2.png", Vec2(535, 505),
                          [this](Ref* sender) { goBack(sender); });
    coindialog::addPicture(board, "ui_azwz.png", Vec2(0.5f * bw, 342));
    Menu* getMenu = Menu::create();
    if (!getMenu) return false;
    getMenu->setAnchorPoint(Vec2(0, 0));
    // With the menu's origin on the board's origin, the button position below reads as board
    // coordinates.
    getMenu->setPosition(0, 0);
    board->addChild(getMenu, 1);
    coindialog::addButton(getMenu, "ui_get_1.png", "ui_get_2.png", Vec2(0.5f * bw, 128),
                          [this](Ref* sender) { clickGetByVideoCallback(sender); });
    return true;
}

void UI_PurchaseCoinsLayer::clickGetByVideoCallback(Ref*) {
    AudioEngine::getInstance()->playEffect(coindialog::kClickSound);
    // The purpose goes in before the ad is requested, so it is already in place when the reward
    // comes to be handled.
    GameSharedService::getGameInstance()->setVideoRewardPurpose(GameSharedService::kVideoRewardCoins);
    PXAD::showUnityAds();
}

void UI_PurchaseCoinsLayer::clickGetByMiniGameCallback(Ref* sender) { clickGetByVideoCallback(sender); }

void UI_PurchaseCoinsLayer::goBack(Ref*) {
    AudioEngine::getInstance()->playEffect(coindialog::kClickSound);
    if (delegate_) {
        RefGuard keep(this);  // the delegate may take the screen down while it is told
        // Sent on a back tap whether or not a video was watched, so a delegate has to reread the
        // balance rather than assume that it rose.
        delegate_->didChangeCoins();
        delegate_->didClosePurchaseCoins();
    }
    removeFromParentAndCleanup(true);
}

void UI_PurchaseCoinsLayer::setAllMenuItemEnable(bool enabled) {
    // The list is empty until a caller fills it through getItemList, and an empty list makes this
    // do nothing.
    for (MenuItem* item : items_) item->setEnabled(enabled);
}
