/*
 * Makes the modal layer empty, with a null-terminated list of nodes as children, or as a dialog
 * with a panel, title bar, icon and close buttons. The dialog path builds on the empty one and
 * adds the title bar first, because the buttons and icon are its children and are placed in its
 * coordinates. The layer keeps plain pointers to bar and icon and clears them when it removes
 * those nodes. The buttons end in goBackCallBack, which takes the layer off its parent.
 */
#include "minigames/framework/MiniGamePopLayer.h"

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameUtil.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace MINIGAMEUI {

MiniGamePopLayer* MiniGamePopLayer::create() { return createWithInit<MiniGamePopLayer>(); }

// The list must end with a null pointer, as that is the one thing that stops the va_arg loop in
// initWithChildren.
MiniGamePopLayer* MiniGamePopLayer::create(Node* first, ...) {
    va_list rest;
    va_start(rest, first);
    MiniGamePopLayer* layer = createWithInit<MiniGamePopLayer>(&MiniGamePopLayer::initWithChildren, first, rest);
    va_end(rest);
    return layer;
}

// The explicit nullptr ends the list and also picks the variadic overload; a call with the child
// alone would resolve to this function again.
MiniGamePopLayer* MiniGamePopLayer::create(Node* child) { return create(child, nullptr); }

bool MiniGamePopLayer::initWithChildren(Node* first, va_list rest) {
    if (!init()) return false;
    for (Node* child = first; child; child = va_arg(rest, Node*)) addChild(child);
    return true;
}

MiniGamePopLayer* MiniGamePopLayer::create(const char* background, Scene* scene, const char* title,
                                           const char* leftNormal, const char* leftPressed, const char* rightNormal,
                                           const char* rightPressed, const char* icon) {
    MiniGamePopLayer* layer = create();
    if (!layer) return nullptr;
    const Size design = kMiniGameSizeDevice;
    if (Sprite* panel = background ? Sprite::create(background) : nullptr) {
        if (scene) {
            const Size win = Director::getInstance()->getWinSize();
            panel->setPosition(win.width / 2, win.height / 2);
            panel->setScale(MiniGameUtil::calculateFillScaleTimes(design));
            scene->addChild(panel);
        } else {
            panel->setPosition(design.width / 2, design.height / 2);
            layer->addChild(panel);
        }
        // Closing the layer takes the panel along, wherever it hangs.
        layer->setBackgroundSprite(panel);
    }
    // Buttons are tried only when the bar's picture loaded; setIcon makes the same check itself.
    if (title && layer->setTitleBackground(title)) {
        layer->addTitleButton(leftNormal, leftPressed, true);
        layer->addTitleButton(rightNormal, rightPressed, false);
    }
    layer->setIcon(icon);
    return layer;
}

// Positions are in the bar's space, whose left edge lies on the window's left edge. A button 80
// wide is centred at x 40 on the left, or at the design width minus 40 on the right.
void MiniGamePopLayer::addTitleButton(const char* normal, const char* pressed, bool left) {
    if (!normal || !pressed || !titleBackground_) return;
    MenuItemImage* button = MenuItemImage::create(normal, pressed, [this](Ref* sender) { goBackCallBack(sender); });
    if (!button) return;
    const Size b = button->getContentSize();
    const Size bar = titleBackground_->getContentSize();
    button->setPosition(left ? b.width / 2 : kMiniGameSizeDevice.width - b.width / 2, bar.height / 2);
    Menu* menu = Menu::create(button, nullptr);
    menu->setPosition(Vec2(0, 0));
    titleBackground_->addChild(menu);
    // With self-dismiss on, the first touch claimed by the layer would already remove it.
    setIsSelfDismiss(false);
}

Sprite* MiniGamePopLayer::setTitleBackground(const char* file) {
    if (titleBackground_) {
        titleBackground_->removeFromParentAndCleanup(true);
        titleBackground_ = nullptr;
        // The icon is a child of the bar and went with it, so its pointer must be cleared too.
        icon_ = nullptr;
    }
    Sprite* bar = file ? Sprite::create(file) : nullptr;
    if (!bar) return nullptr;
    bar->setAnchorPoint(Vec2(0, 1));
    bar->setPosition(0, kMiniGameSizeDevice.height);
    addChild(bar);
    titleBackground_ = bar;
    return bar;
}

// A null name keeps the current icon, but a name whose picture fails to load leaves none, since
// the old one is removed first.
void MiniGamePopLayer::setIcon(const char* file) {
    if (!titleBackground_ || !file) return;
    if (icon_) {
        icon_->removeFromParentAndCleanup(true);
        icon_ = nullptr;
    }
    Sprite* icon = Sprite::create(file);
    if (!icon) return;
    const Size bar = titleBackground_->getContentSize();
    icon->setPosition(bar.width / 2, bar.height / 2);
    titleBackground_->addChild(icon);
    icon_ = icon;
}

void MiniGamePopLayer::closeView(Node*) { removeFromParent(); }

void MiniGamePopLayer::goBackCallBack(Ref*) { removeFromParent(); }

bool MiniGamePopLayer::onTouchBegan(Touch* touch, Event* event) {
    // The dispatch holds the layer, so it is still here after a self-dismiss.
    if (!RMPopLayer::onTouchBegan(touch, event)) return false;
    isTouched_ = true;
    return true;
}

} // namespace MINIGAMEUI
