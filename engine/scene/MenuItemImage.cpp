#include "engine/scene/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Sprite* optionalPicture(const std::string& file, const char* role) {
    if (file.empty()) return nullptr;
    Sprite* s = Sprite::create(file);
    if (!s) log("MenuItemImage: %s picture \"%s\" left out", role, file.c_str());
    return s;
}
} // namespace

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    if (item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normal, selected, disabled, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// An item with no pictures yet; they are set later with the setters.
bool MenuItemImage::init() { return MenuItem::initWithCallback({}); }

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback) {
    Sprite* normalPicture = Sprite::create(normal);
    if (!normalPicture) {
        log("MenuItemImage: normal picture \"%s\" is missing", normal.c_str());
        return false;
    }
    return initWithNormalSprite(normalPicture, optionalPicture(selected, "selected"),
                                optionalPicture(disabled, "disabled"), std::move(callback));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace engine
