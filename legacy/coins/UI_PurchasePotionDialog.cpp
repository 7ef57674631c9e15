/*
 * Sells one potion at a price the caller picks. The set-up stores the price and kind and draws the
 * dialog; the get tap reads the balance again and either pays and reports, or opens the shortage
 * dialog. The delegate has to be set after create, because the set-up clears it, and payment
 * depends on it: with none set, an affordable tap spends nothing.
 */
#include "legacy/coins/UI_PurchasePotionDialog.h"

#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "services/GameDataService.h"

using namespace engine;

UI_PurchasePotionDialog* UI_PurchasePotionDialog::create(int price, bool kind) { return engine::createWithInit<UI_PurchasePotionDialog>(&UI_PurchasePotionDialog::initWithPrice, price, kind); }

bool UI_PurchasePotionDialog::initWithPrice(int price, bool kind) {
    if (!Layer::init()) return false;
    delegate_ = nullptr;
    coins_ = GameDataService::getGameInstance()->getCurrentCoins();
    price_ = price;
    // Picks the title below and is handed back unchanged on a purchase, which is how the delegate
    // tells the two potions apart.
    kind_ = kind;
    coindialog::Frame frame;
    if (!coindialog::buildFrame(this, "pgu_ui_tckt.png", frame)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;

    coindialog::addTitle(board, kind ? "pgu_ui_wz_1.png" : "pgu_ui_wz_3.png");
    // A missing picture skips the scaling and the rest of the dialog is still built.
    if (Sprite* potion = coindialog::addPicture(board, "pgu_ui_yst.png", Vec2(0.5f * bw, 340)))
        potion->setScale(0.75f);
    Sprite* coin = coindialog::addPicture(board, "pgu_ui_gold.png", Vec2(220, 210));
    coindialog::addPriceLabel(board, coin, price_);
    coindialog::addGetAndCloseButtons(frame, [this](Ref* sender) { clickGetCoins(sender); },
                                      [this](Ref* sender) { clickClose(sender); });
    return true;
}

void UI_PurchasePotionDialog::clickGetCoins(Ref*) {
    GameDataService* store = GameDataService::getGameInstance();
    coins_ = store->getCurrentCoins();
    // An exact balance is enough: at a price of 120, 119 coins lead to the shortage dialog and 120
    // buy the potion.
    if (price_ > coins_) {
        coindialog::openOnRunningScene(UI_NotEnoughDialog::create(true), coindialog::kShortageZ);
        coindialog::close(this);
        return;
    }
    if (delegate_) {
        RefGuard keep(this);  // the delegate may take the dialog down while it is told
        // Stored before the delegate is told, so its callback runs with the payment already made.
        store->setCurrentCoins(coindialog::coinsAfterPaying(coins_, price_));
        delegate_->didPurchasePotion(kind_);
    }
    coindialog::close(this);
}

void UI_PurchasePotionDialog::clickClose(Ref*) { coindialog::close(this); }

KVImageLabelSpriteFormated* UI_PurchasePotionDialog::fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                                                     KVImageLabelSpriteTextAlignment alignment,
                                                                     unsigned maxLength, unsigned remainder) {
    return coindialog::fontCoinsNumber(fileType, alignment, maxLength, remainder);
}
