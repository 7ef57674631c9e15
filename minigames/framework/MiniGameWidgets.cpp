/*
 * Builds the veil, pictures and buttons that several screens share. Each builder returns null
 * before touching the parent when its main object cannot be made, and a null parent leaves the new
 * object unattached for the caller to add.
 */
#include "minigames/framework/MiniGameWidgets.h"

#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameUtil.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace minigame {

MINIGAMEUI::MiniGamePopLayer* addOverlayVeil(Node* owner) {
    MINIGAMEUI::MiniGamePopLayer* veil = MINIGAMEUI::MiniGamePopLayer::create();
    if (!veil) return nullptr;
    // The veil must not remove itself on a touch: an overlay such as the tap layer still reads its
    // touched flag on a later frame.
    veil->setIsSelfDismiss(false);
    MiniGameUtil::scaleLayerToLeftbottom(veil, kMiniGameSizeDevice);
    if (owner) owner->addChild(veil);
    return veil;
}

Sprite* addCommonSprite(Node* parent, const char* file, const Vec2& position, int z) {
    Sprite* sprite = Sprite::create(MiniGameUtil::getUICommonPath(file));
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

MenuItemImage* addCommonButton(Node* parent, const char* normal, const char* pressed,
                               std::function<void(Ref*)> callback, const std::function<Vec2(const Size&)>& place) {
    // Copied into a string so that this path no longer depends on the temporary C string's
    // lifetime.
    const std::string normalPath = MiniGameUtil::getUICommonPath(normal);
    MenuItemImage* item = MenuItemImage::create(normalPath, MiniGameUtil::getUICommonPath(pressed), std::move(callback));
    if (!item) return nullptr;
    // The size is known only after the pictures load, hence a function and not a fixed point. It
    // is called unchecked, so it must hold a callable.
    item->setPosition(place(item->getContentSize()));
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(Vec2(0, 0));
    if (parent) parent->addChild(menu);
    return item;
}

void playEffect(const char* file) { AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }

} // namespace minigame
