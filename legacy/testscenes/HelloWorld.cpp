/*
 * Builds a scene around one layer: createScene asks create for the layer, and init lays out the
 * number row near the top edge and registers a touch listener. The row is driven by the text
 * table, so texts and tags come from the same entries.
 */
#include "legacy/testscenes/HelloWorld.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "services/PXAD.h"

using namespace engine;

const char* const HelloWorld::kAges[9] = {"01", "03", "06", "12", "18", "22", "26", "29", "30"};

Scene* HelloWorld::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() { return engine::createWithInit<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    PXAD::showAD(false);
    const Size visible = Director::getInstance()->getVisibleSize();

    std::vector<MenuItem*> items;
    for (const char* age : kAges) {
        Label* label = Label::createWithSystemFont(age, "", 32);
        MenuItemLabel* item = MenuItemLabel::create(label, [this](Ref* sender) { menuSelectAgeCallback(sender); });
        // The text is read as decimal, so the leading zero is harmless: "06" gives tag 6.
        item->setTag(std::atoi(age));
        items.push_back(item);
    }
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(20);
    // In a visible area of 1024 by 768 the row is placed at (512, 728).
    menu->setPosition(Vec2(visible.width / 2, visible.height - 40));
    addChild(menu);

    scheduleUpdate();
    auto* listener = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so claiming them here leaves them available to other listeners.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void HelloWorld::update(float) {}

void HelloWorld::menuSelectAgeCallback(Ref*) {}

void HelloWorld::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

void HelloWorld::menuConditionCallback(Ref*) {}

void HelloWorld::testFunc(Node*) {}

void HelloWorld::createPrincess(int) {}
