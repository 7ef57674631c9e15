/*
 * Adds a close button and a title to a given layer, placed within the visible rectangle. The two
 * are independent: one that cannot be created is left out and the other still appears.
 */
#include "legacy/testscenes/TestSceneChrome.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

using namespace engine;

void addTestSceneChrome(Layer* layer, std::function<void(Ref*)> onClose) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    if (MenuItemImage* close = MenuItemImage::create("CloseNormal.png", "CloseSelected.png", std::move(onClose))) {
        const Size size = close->getContentSize();
        // With a visible area 960 wide from origin (0, 0) and a 40 by 40 button, the centre is
        // (940, 20).
        close->setPosition(Vec2(origin.x + visible.width - size.width / 2, origin.y + size.height / 2));
        Menu* menu = Menu::createWithItem(close);
        // The menu sits at the origin, so the button's position reads directly as layer
        // coordinates.
        menu->setPosition(Vec2::ZERO);
        layer->addChild(menu, 1);
    }
    if (Label* title = Label::createWithTTF("Hello World", "fonts/Marker Felt.ttf", 24)) {
        title->setPosition(Vec2(origin.x + visible.width / 2,
                                origin.y + visible.height - title->getContentSize().height));
        layer->addChild(title, 1);
    }
}
