/*
 * Puts one pulsing button in a menu at the node's origin and sends its taps to PXSpread. Whether
 * there is anything to show is asked of PXAD only in setMoreAppsMenu, not in init, so a new button
 * keeps its default visibility until that method is called.
 */
#include "ui/promo/RMMoreAppsSprite.h"

#include "services/PXAD.h"
#include "services/PXSpread.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

using namespace engine;

RMMoreAppsSprite* RMMoreAppsSprite::create() { return createWithInit<RMMoreAppsSprite>(); }

bool RMMoreAppsSprite::init() {
    if (!Node::init()) return false;
    m_button = MenuItemImage::create("common/ui_btnn_1.png", "common/ui_btnn_2.png",
                                     [this](Ref* sender) { toMore(sender); });
    if (!m_button) return false;
    m_button->setPosition(Vec2::ZERO);
    Menu* menu = Menu::create(m_button, nullptr);
    menu->setPosition(Vec2::ZERO);
    menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(menu, 0);
    // One round lasts 2.4 s: four scale steps of 0.1 s and a rest of 2 s. It ends at scale 1.0,
    // which is also the size during the rest.
    m_button->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f),
                                                               ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f),
                                                               DelayTime::create(2.0f), nullptr)));
    return true;
}

void RMMoreAppsSprite::toMore(Ref*) {
    AudioEngine::getInstance()->playEffect("sub_button.mp3", false, 1.0f, 0.0f, 1.0f);
    PXSpread::showMoreApp();
}

void RMMoreAppsSprite::setMoreAppsMenu(float) {
    if (m_button) m_button->setVisible(PXAD::hasMoreApps());
}

const Size& RMMoreAppsSprite::getContentSize() const {
    // Falls back to the base size while there is no button, as after a failed init.
    return m_button ? m_button->getContentSize() : Node::getContentSize();
}
