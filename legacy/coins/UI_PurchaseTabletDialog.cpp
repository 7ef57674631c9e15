/*
 * Shows a price beside a coin and turns the get tap into either a payment or the shortage dialog.
 * The set-up clears the delegate, so an owner attaches itself after create. The balance is written
 * only when a delegate is set, since the delegate is what delivers the tablet; its callback
 * carries no argument, so it has to know by itself what was sold.
 */
#include "legacy/coins/UI_PurchaseTabletDialog.h"

#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "services/GameDataService.h"

using namespace engine;

UI_PurchaseTabletDialog* UI_PurchaseTabletDialog::create(int price) { return engine::createWithInit<UI_PurchaseTabletDialog>(&UI_PurchaseTabletDialog::initWithPrice, price); }

bool UI_PurchaseTabletDialog::initWithPrice(int price) {
    if (!Layer::init()) return false;
    delegate_ = nullptr;
    coins_ = GameDataService::getGameInstance()->getCurrentCoins();
    price_ = price;
    coindialog::Frame frame;
    if (!coindialog::buildFrame(this, "pgu_ui_tckt.png", frame)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;

    coindialog::addTitle(board, "pgu_ui_wz_4.png");
    coindialog::addPicture(board, "pgu_ui_sys.png", Vec2(0.5f * bw, 360));
    Sprite* coin = coindialog::addPicture(board, "pgu_ui_gold.png", Vec2(220, 226));
    // The price has no setter, so the amount drawn here is also the amount compared and charged at
    // the tap.
    coindialog::addPriceLabel(board, coin, price_);
    coindialog::addGetAndCloseButtons(frame, [this](Ref* sender) { clickGetCoins(sender); },
                                      [this](Ref* sender) { clickClose(sender); });
    return true;
}

void UI_PurchaseTabletDialog::clickGetCoins(Ref*) {
    GameDataService* store = GameDataService::getGameInstance();
    coins_ = store->getCurrentCoins();
    // Equal amounts buy: at a price of 150, 149 coins are short and 150 are enough.
    if (price_ > coins_) {
        coindialog::close(this);
        // Reads no member, which matters because the close just before it may free the dialog.
        coindialog::openOnRunningScene(UI_NotEnoughDialog::create(true), coindialog::kShortageZ);
        return;
    }
    if (delegate_) {
        RefGuard keep(this);  // the delegate may take the dialog down while it is told
        // The balance changes first, so the delegate's callback already runs after the payment.
        store->setCurrentCoins(coindialog::coinsAfterPaying(coins_, price_));
        delegate_->didPurchaseTablet();
    }
    coindialog::close(this);
}

void UI_PurchaseTabletDialog::clickClose(Ref*) { coindialog::close(this); }

KVImageLabelSpriteFormated* UI_PurchaseTabletDialog::fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                                                     KVImageLabelSpriteTextAlignment alignment,
                                                                     unsigned maxLength, unsigned remainder) {
    return coindialog::fontCoinsNumber(fileType, alignment, maxLength, remainder);
}
