/*
 * Compares a price of 0 with the stored coins and, on a negative balance, replaces itself with the
 * shortage dialog.
 */
#include "legacy/coins/UI_UnlockFoodDialog.h"

#include "engine/platform/UserDefault.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_NotEnoughDialog.h"

using namespace engine;

UI_UnlockFoodDialog* UI_UnlockFoodDialog::create(int price) { return engine::createWithInit<UI_UnlockFoodDialog>(&UI_UnlockFoodDialog::initWithPrice, price); }

bool UI_UnlockFoodDialog::initWithPrice(int) {
    if (!Layer::init()) return false;
    price_ = 0;
    delegate_ = nullptr;
    return true;
}

void UI_UnlockFoodDialog::clickUnlock(Ref*) {
    const int coins = UserDefault::getInstance()->getIntegerForKey("My_Coins", 0);
    // A missing key reads as 0, and 0 <= 0 returns here with the dialog still open.
    if (price_ <= coins) return;
    coindialog::close(this);
    coindialog::openOnRunningScene(UI_NotEnoughDialog::create(true), coindialog::kToolShortageZ);
}

void UI_UnlockFoodDialog::clickClose(Ref*) { coindialog::close(this); }
