// The text menu item: sized by its label, fires on a tap, greys out when disabled.
#include <gtest/gtest.h>

#include "engine/render/BMFontConfiguration.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(MenuItemLabel, TakesItsLabelsSizeFiresOnTapAndGreysWhenDisabled) {
    Harness h;
    Label* label = Label::createWithBMFont("demo/fonts/demo_font.fnt", "Play");
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B(255, 200, 0));
    int taps = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&](Ref* sender) {
        EXPECT_NE(sender, nullptr);
        ++taps;
    });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    item->setString("Play again");
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    item->setPosition(320, 480);
    Menu* menu = Menu::createWithItem(item);
    menu->setPosition(0, 0);
    Scene* scene = Scene::create();
    scene->addChild(menu);
    h.runWithScene(scene);
    h.step();

    h.touchDown(Vec2(320, 480));
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f) << "pressed looks larger";
    h.touchUp(Vec2(320, 480));
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    EXPECT_EQ(taps, 1);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    h.tap(Vec2(320, 480));
    EXPECT_EQ(taps, 1);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(255, 200, 0));
    h.tap(Vec2(320, 480));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
    BMFontConfiguration::purgeCache();
}
