/*
 * Puts one button in a menu at the node's origin, animates it and ties it to the shortcut offer. A
 * tap asks RMAddShortcut for the dialog; in the other direction, the dialog's OK posts a
 * notification that hideAddShortcutMenu answers. The observer captures a plain pointer to this
 * node, so the destructor has to remove it, or a later notification would call into a destroyed
 * object.
 */
#include "ui/promo/RMAddShortcutSprite.h"

#include "services/PXAD.h"
#include "ui/promo/RMAddShortcut.h"
#include "ui/promo/RMAddShortcutLayer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

using namespace engine;

RMAddShortcutSprite* RMAddShortcutSprite::create() { return createWithInit<RMAddShortcutSprite>(); }

RMAddShortcutSprite::~RMAddShortcutSprite() {
    NotificationCenter::getInstance()->removeObserver(this, RMAddShortcutLayer::kHideMenuNotification);
}

bool RMAddShortcutSprite::init() {
    if (!Node::init()) return false;
    m_button = MenuItemImage::create("shortcut/add_2_screen.png", "shortcut/add_2_screen.png",
                                     [this](Ref* sender) { openAddShortcutDiglog(sender); });
    if (!m_button) return false;
    Menu* menu = Menu::create(m_button, nullptr);
    menu->setPosition(Vec2::ZERO);
    menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(menu, 0);
    m_button->setScale(0);
    // This pop-in and the pulse below run side by side on the same scale. The pop-in ends after
    // 0.5 + 0.2 + 0.2 = 0.9 s and the pulse first moves at 2.0 s, so they do not fight; longer
    // pop-in times must keep that gap.
    m_button->runAction(
        Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f), nullptr));
    m_button->runAction(RepeatForever::create(Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0.1f, 1.2f),
                                                               ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 0.8f),
                                                               ScaleTo::create(0.1f, 1.0f), nullptr)));
    // The notification is sent at the moment OK is pressed, so a sprite built later has to read
    // the stored flag itself.
    if (RMAddShortcut::getInstance()->hasShortcut()) m_button->setVisible(false);
    NotificationCenter::getInstance()->addObserver(this, [this](Ref* object) { hideAddShortcutMenu(object); },
                                                   RMAddShortcutLayer::kHideMenuNotification);
    return true;
}

void RMAddShortcutSprite::openAddShortcutDiglog(Ref*) {
    AudioEngine::getInstance()->playEffect("sub_button.mp3", false, 1.0f, 0.0f, 1.0f);
    PXAD::logFlurryEvent("Display8822wInterstitial");
    // Passing true skips the every-fifth-count test, though the request is still counted.
    RMAddShortcut::getInstance()->showDialog(true);
}

void RMAddShortcutSprite::hideAddShortcutMenu(Ref*) {
    if (!m_button) return;
    // The endless pulse also sets the scale and would pull the button back from 0 if it kept
    // running.
    m_button->stopAllActions();
    m_button->runAction(ScaleTo::create(0.3f, 0));
}

const Size& RMAddShortcutSprite::getContentSize() const {
    // The base size answers as long as init has not made the button.
    return m_button ? m_button->getContentSize() : Node::getContentSize();
}
