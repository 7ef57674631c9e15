/*
 * Uses one flag, given at creation, to pick both the text picture and what the get button does
 * later. Either button closes the dialog; with the flag set, get goes on to open the coins layer.
 */
#include "legacy/coins/UI_NotEnoughDialog.h"

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_PurchaseCoinsLayer.h"

using namespace engine;

UI_NotEnoughDialog* UI_NotEnoughDialog::create(bool offer) { return engine::createWithInit<UI_NotEnoughDialog>(&UI_NotEnoughDialog::initWithOffer, offer); }

bool UI_NotEnoughDialog::initWithOffer(bool offer) {
    if (!Layer::init()) return false;
    // Stored before the content is built, because the builder reads the member to choose the text
    // picture.
    offer_ = offer;
    return showCoinsNotEnoughDialog();
}

bool UI_NotEnoughDialog::showCoinsNotEnoughDialog() {
    coindialog::Frame frame;
    if (!coindialog::buildFrame(this, "ui_jbuz_1.png", frame)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;
    coindialog::addPicture(board, "ui_jbuz_6.png", Vec2(0.5f * bw, 474));
    coindialog::addPicture(board, offer_ ? "ui_wz_1.png" : "ui_wz_2.png", Vec2(0.5f * bw, 324));
    coindialog::addButton(frame.menu, "ui_tcba_5.png", "ui_tcba_6.png", Vec2(0.5f * bw, 108),
                          [this](Ref* sender) { clickGetCoins(sender); });
    coindialog::addButton(frame.menu, "ui_gban_1.png", "ui_gban_2.png", Vec2(530, 496),
                          [this](Ref* sender) { clickClose(sender); });
    return true;
}

void UI_NotEnoughDialog::clickGetCoins(Ref*) {
    // Closing may free the dialog: take the flag first.
    const bool offer = offer_;
    coindialog::close(this);
    // The coins layer gets a null delegate, so going back from it reports to nobody and just
    // removes it.
    if (offer) coindialog::openOnRunningScene(UI_PurchaseCoinsLayer::create(nullptr), coindialog::kShortageZ);
}

void UI_NotEnoughDialog::clickClose(Ref*) { coindialog::close(this); }
