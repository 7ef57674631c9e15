/*
 * Builds a menu and a lockable image item through the engine's create-and-init helper, and narrows
 * what the menu does on exit.
 */
#include "legacy/chooser/RMMenu.h"

#include "engine/base/Ref.h"
#include "engine/scene/MenuItemImage.h"

using namespace engine;

RMMenu* RMMenu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWithInit<RMMenu>(&RMMenu::initWithArray, items);
}

void RMMenu::onEnter() { Menu::onEnter(); }

// Calls Node directly, so the exit work of Menu itself is skipped.
void RMMenu::onExit() { Node::onExit(); }

RMMenuLockItemImage* RMMenuLockItemImage::createLockItem(const char* normalImage, const char* selectedImage,
                                                         const char* disabledImage, Callback callback) {
    // Null paths become empty strings, so the initialiser is not handed a null.
    auto* item = createWithInit<RMMenuLockItemImage>(&RMMenuLockItemImage::initWithNormalImage,
                                                     normalImage ? normalImage : "", selectedImage ? selectedImage : "",
                                                     disabledImage ? disabledImage : "", std::move(callback));
    if (item) item->initSprite();
    return item;
}
