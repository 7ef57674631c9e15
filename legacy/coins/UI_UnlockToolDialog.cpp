/*
 * Builds a shop dialog with a level badge and a priced buy button, and takes the payment itself.
 * The layout is worked out from the sizes of the loaded pictures, and a title, badge or coin that
 * fails to load is left out without failing the dialog. The buy tap pays through the game data
 * service and then hands the tool node to the delegate, which has to be set after create because
 * the set-up clears it.
 */
#include "legacy/coins/UI_UnlockToolDialog.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "services/GameDataService.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

// A bitmap-font number centred at `pos` on `parent`, scaled by `scale`.
void addNumber(Node* parent, const char* font, int value, Vec2 pos, float scale) {
    // A label that cannot be made leaves the number out; the dialog still opens.
    Label* label = Label::createWithBMFont(font, std::to_string(value));
    if (!label) return;
    label->setPosition(pos);
    label->setScale(scale);
    parent->addChild(label);
}

} // namespace

UI_UnlockToolDialog* UI_UnlockToolDialog::create(Node* tool, int price, int level) { return engine::createWithInit<UI_UnlockToolDialog>(&UI_UnlockToolDialog::initWithTool, tool, price, level); }

bool UI_UnlockToolDialog::initWithTool(Node* tool, int price, int level) {
    if (!Layer::init()) return false;
    tool_ = tool;
    price_ = price;
    delegate_ = nullptr;
    // The backdrop covers the design width and the window's shape at that width.
    const Size win = Director::getInstance()->getWinSize();
    const float w = kSizeDevice.width;
    // Keeps the window's proportions at the design width: for a width of 640, a 1080 by 1920
    // window gives 640 * 1920 / 1080, about 1138 high. A window width of 0 would divide by zero,
    // so the design height stands in.
    const Size backdrop(w, win.width > 0 ? w * win.height / win.width : kSizeDevice.height);
    coindialog::Frame frame;
    if (!coindialog::buildFrame(this, "ui_gmdk.png", frame, backdrop)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;
    const float bh = board->getContentSize().height;

    if (Sprite* title = coindialog::addPicture(board, "ui_gmwz_1.png", Vec2(0.5f * bw, 410))) {
        // The badge hangs on the title and is placed in the title's coordinates, so without a
        // title there is no badge or level number either.
        if (Sprite* badge = coindialog::addPicture(title, "ui_xsts_gk_11.png", Vec2(232, 150))) {
            badge->setScale(0.8f);
            const Size bs = badge->getContentSize();
            // The number is a child of the badge and takes on its scale too: 0.8 * 0.8 draws it at
            // 0.64 of the font's size.
            addNumber(badge, "bmfonts/ui_xsts_gk.fnt", level, Vec2(bs.width / 2, bs.height / 2), 0.8f);
        }
    }
    if (MenuItemImage* buy = coindialog::addButton(frame.menu, "ui_gmdj_1.png", "ui_gmdj_2.png",
                                                   Vec2(0.5f * bw, 120), [this](Ref* sender) { clickUnlock(sender); })) {
        const float btw = buy->getContentSize().width;
        if (Sprite* coin = Sprite::create("ui_gold.png")) {
            // Puts the coin's centre one coin width in from the right edge: on a button 200 wide,
            // a coin 40 wide is centred at 160 and leaves a gap of 20.
            coin->setPosition(btw - coin->getContentSize().width, 54);
            buy->addChild(coin);
        }
        addNumber(buy, "bmfonts/ui_gmdj_sz.fnt", price, Vec2(0.5f * btw, 54), 1.0f);
    }
    if (MenuItemImage* close = coindialog::addButton(frame.menu, "pgu_ui_gbbtn_1.png", "pgu_ui_gbbtn_2.png", Vec2(),
                                                     [this](Ref* sender) { clickClose(sender); })) {
        const Size cs = close->getContentSize();
        // Needs the button's own size, so it is placed only after creation. On a board 600 wide, a
        // button 100 wide is centred at 565 and sticks out by 15.
        close->setPosition(bw - 0.35f * cs.width, bh - 0.35f * cs.height);
    }
    return true;
}

void UI_UnlockToolDialog::clickUnlock(Ref*) {
    const int coins = UserDefault::getInstance()->getIntegerForKey("My_Coins", 0);
    if (price_ > coins) {
        coindialog::close(this);
        coindialog::openOnRunningScene(UI_NotEnoughDialog::create(true), coindialog::kToolShortageZ);
        return;
    }
    RefGuard keep(this);  // the delegate may take the dialog down while it is told
    GameDataService::getGameInstance()->setCurrentCoins(coindialog::coinsAfterPaying(coins, price_));
    if (delegate_) delegate_->didPurchaseTool(tool_);
    // The guard is held to the end of the method, so the dialog is still alive here even when the
    // delegate has removed it.
    coindialog::close(this);
}

void UI_UnlockToolDialog::clickClose(Ref*) { coindialog::close(this); }
