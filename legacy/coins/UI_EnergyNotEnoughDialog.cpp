/*
 * Puts up a modal notice with a fixed price and one get button, then routes the tap. The set-up
 * reads the coin balance once and keeps it beside the price; a tap on get compares those two
 * stored numbers and either just closes, or closes and opens the shortage dialog. The balance is
 * read here and not written.
 */
#include "legacy/coins/UI_EnergyNotEnoughDialog.h"

#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "services/GameDataService.h"

using namespace engine;

UI_EnergyNotEnoughDialog* UI_EnergyNotEnoughDialog::create() { return createWithInit<UI_EnergyNotEnoughDialog>(); }

bool UI_EnergyNotEnoughDialog::init() {
    if (!Layer::init()) return false;
    // A snapshot: coins earned or spent while the dialog is open do not change what the tap
    // decides.
    coins_ = GameDataService::getGameInstance()->getCurrentCoins();
    price_ = kPrice;
    coindialog::Frame frame;
    if (!coindialog::buildFrame(this, "pgu_ui_tckt.png", frame)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;

    coindialog::addTitle(board, "pgu_ui_wz_6.png");
    coindialog::addPicture(board, "pgu_ui_sys.png", Vec2(0.5f * bw, 360));
    Sprite* coin = coindialog::addPicture(board, "pgu_ui_gold.png", Vec2(220, 226));
    coindialog::addPriceLabel(board, coin, price_);
    coindialog::addGetAndCloseButtons(frame, [this](Ref* sender) { clickGetCoins(sender); },
                                      [this](Ref* sender) { clickClose(sender); });
    return true;
}

void UI_EnergyNotEnoughDialog::clickGetCoins(Ref*) {
    // Worked out before the close, which may free the dialog and its members. With a price of 300,
    // 299 coins count as short and 300 do not.
    const bool short_ = price_ > coins_;
    coindialog::close(this);
    if (short_) coindialog::openOnRunningScene(UI_NotEnoughDialog::create(true), coindialog::kShortageZ);
}

void UI_EnergyNotEnoughDialog::clickClose(Ref*) { coindialog::close(this); }

KVImageLabelSpriteFormated* UI_EnergyNotEnoughDialog::fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                                                      KVImageLabelSpriteTextAlignment alignment,
                                                                      unsigned maxLength, unsigned remainder) {
    return coindialog::fontCoinsNumber(fileType, alignment, maxLength, remainder);
}
