#include "legacy/chooser/RMMenu.h"

#include "engine/scene/MenuItemImage.h"

using namespace engine;

RMMenu* RMMenu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new RMMenu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

void RMMenu::onEnter() { Menu::onEnter(); }

void RMMenu::onExit() { Node::onExit(); }

RMMenuLockItemImage* RMMenuLockItemImage::createLockItem(const char* normalImage, const char* selectedImage,
                                                         const char* disabledImage, Callback callback) {
    auto* item = new RMMenuLockItemImage();
    if (item->initWithNormalImage(normalImage ? normalImage : "", selectedImage ? selectedImage : "",
                                  disabledImage ? disabledImage : "", std::move(callback))) {
        item->initSprite();
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}
