/*
 * Supplies the building steps from which coin dialogs are put together. buildFrame makes the modal
 * layer, backdrop, board and button menu and hands them out in a Frame; the add functions then
 * place pictures, buttons and the price on that board, so they need a frame that was built
 * successfully. Separate helpers open a dialog on the running scene, close it and work out the
 * coins left. No state is kept here between calls.
 */
#include "legacy/coins/DialogFrame.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionScale.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/SizeDevice.h"
#include "ui/KVImageLabelSpriteFormated.h"
#include "ui/RMPopLayer.h"

using namespace engine;

namespace coindialog {

Size windowBackdrop() { return Director::getInstance()->getWinSize(); }

bool buildModal(Frame& frame, Size backdropSize, float fadeTime) {
    const Size win = Director::getInstance()->getWinSize();
    const float w = kSizeDevice.width;
    const float h = kSizeDevice.height;
    RMUI::RMPopLayer* modal = RMUI::RMPopLayer::create();
    LayerColor* backdrop = LayerColor::create(Color4B(0, 0, 0, 0), backdropSize.width, backdropSize.height);
    // Both layers are checked before the frame is written or anything is attached, so a failure
    // leaves the caller's frame as it was.
    if (!modal || !backdrop) {
        log("coin dialog: cannot build the modal layer");
        return false;
    }
    modal->setIsSelfDismiss(false);
    const float wideHeight = win.width > 0 ? w * win.height / win.width : h;
    // Puts the top of a window-shaped area at the top of the design area. For a 640 x 960 design
    // and a 750 x 1334 window that area is about 1138 high, so y is about -178 and the dimming
    // reaches below the design area.
    backdrop->setPosition(0, h - wideHeight);
    backdrop->runAction(FadeTo::create(fadeTime, 150));
    modal->addChild(backdrop);
    frame.modal = modal;
    frame.backdrop = backdrop;
    return true;
}

bool buildFrame(Layer* dialog, const char* boardImage, Frame& frame, Size backdropSize, float fadeTime) {
    Sprite* board = Sprite::create(boardImage);
    Menu* menu = Menu::create();
    // The board and the menu are tested before buildModal runs, and the dialog receives its child
    // near the end, so a false return leaves the dialog without half a frame.
    if (!board || !menu) {
        log("coin dialog: cannot build the dialog on %s", boardImage);
        return false;
    }
    if (!buildModal(frame, backdropSize, fadeTime)) return false;
    board->setPosition(0.5f * kSizeDevice.width, 0.45f * kSizeDevice.height);
    menu->setPosition(0, 0);
    // As a child of the board at (0, 0) the menu uses the board's coordinates and grows with it;
    // z-order 1 keeps the buttons above pictures added with the default order.
    board->addChild(menu, 1);
    board->setScale(0.3f);
    board->runAction(ScaleTo::create(0.2f, 1.0f));
    frame.modal->addChild(board);
    dialog->addChild(frame.modal);
    frame.board = board;
    frame.menu = menu;
    return true;
}

Sprite* addPicture(Node* parent, const char* image, Vec2 pos) {
    Sprite* sprite = Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(pos);
    parent->addChild(sprite);
    return sprite;
}

MenuItemImage* addButton(Menu* menu, const char* normal, const char* pressed, Vec2 pos,
                         std::function<void(Ref*)> callback) {
    MenuItemImage* item = MenuItemImage::create(normal, pressed, std::move(callback));
    if (!item) return nullptr;
    item->setPosition(pos);
    menu->addChild(item);
    return item;
}

Sprite* addTitle(Sprite* board, const char* image) {
    Sprite* title = Sprite::create(image);
    if (!title) return nullptr;
    // A title 60 high is centred at 550, so its upper edge is at 580 whatever the picture's
    // height.
    title->setPosition(0.5f * board->getContentSize().width, 580 - title->getContentSize().height / 2);
    board->addChild(title);
    return title;
}

void addGetAndCloseButtons(const Frame& frame, std::function<void(Ref*)> onGet, std::function<void(Ref*)> onClose) {
    const float bw = frame.board->getContentSize().width;
    // The results are not used: if a picture is missing, that button is absent and the other is
    // still added.
    addButton(frame.menu, "pgu_ui_get_1.png", "pgu_ui_get_2.png", Vec2(0.5f * bw, 83), std::move(onGet));
    addButton(frame.menu, "pgu_ui_gbbtn_1.png", "pgu_ui_gbbtn_2.png", Vec2(532, 659), std::move(onClose));
}

void close(Node* dialog) {
    AudioEngine::getInstance()->playEffect(kClickSound);
    // This may destroy the dialog, so it comes last, and callers should not use the dialog
    // afterwards unless they hold their own reference.
    dialog->removeFromParentAndCleanup(true);
}

void openOnRunningScene(Node* dialog, int z) {
    // A null dialog is accepted, so the result of a failed create can be passed straight in.
    if (!dialog) return;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) {
        log("coin dialog: no running scene to open a dialog on");
        return;
    }
    running->addChild(dialog, z);
}

int coinsAfterPaying(int coins, int price) {
    // The subtraction is done in 64 bits, where two ints cannot overflow. 2147483647 coins at a
    // price of -1 give 2147483648, which is cut to 2147483647. The result is not stopped at zero:
    // 5 coins at a price of 10 give -5.
    const int64_t left = static_cast<int64_t>(coins) - static_cast<int64_t>(price);
    if (left > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (left < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(left);
}

KVImageLabelSpriteFormated* fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                            KVImageLabelSpriteTextAlignment alignment, unsigned maxLength,
                                            unsigned remainder) {
    KVImageLabelSpriteFormated* label = KVImageLabelSpriteFormated::create(fileType, alignment, maxLength, remainder);
    if (!label) return nullptr;
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        const std::string image = "pgu_ui_szl_" + std::to_string(d + 1) + ".png";
        label->mapTextWithImageName(digit.c_str(), image.c_str());
    }
    return label;
}

KVImageLabelSpriteFormated* addPriceLabel(Sprite* board, Sprite* coin, int price) {
    // Accepts a null coin, so the result of addPicture can be passed without a check.
    if (!coin) return nullptr;
    KVImageLabelSpriteFormated* label =
        fontCoinsNumber(KVImageLabelSpriteFileTypeImage, KVImageLabelSpriteTextAlignmentLeft, 0, 0);
    if (!label) return nullptr;
    // Anchored at the middle of its left edge, the label grows to the right with more digits and
    // stays level with the coin.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setText(std::to_string(price).c_str());
    board->addChild(label);
    const Vec2 at = coin->getPosition();
    // The coin's position is read as a board position, so the coin should be a direct child of the
    // board with a centred anchor: at x = 100 and 40 wide, its price starts at 120.
    label->setPosition(at.x + coin->getContentSize().width / 2, at.y);
    return label;
}

} // namespace coindialog
