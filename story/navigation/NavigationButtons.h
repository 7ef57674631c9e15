// Small helpers every navigation screen uses: a button alone in a menu at its layer's origin (so
// the item's position is in the layer's coordinates), and the button sound.
#pragma once

#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace navigation {

// Puts `item` alone in a menu at (0, 0) of `parent`; nothing for a null item.
inline engine::Menu* addAloneInMenu(engine::Node* parent, engine::MenuItem* item, int z = 0) {
    if (!parent || !item) return nullptr;
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu, z);
    return menu;
}

// Not looping, pitch 1, pan 0, gain 1.
inline void playButtonSound(const char* file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace navigation
