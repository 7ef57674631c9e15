// Menus: when a menu claims a touch, the hit test through stretched and mirrored parents,
// selection that follows the finger, firing on release over the item, disabled pictures,
// alignment, and a callback that removes its own scene.
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        normal = testpics::writePng(h.writablePath(), "normal.png", 100, 50);
        pressed = testpics::writePng(h.writablePath(), "pressed.png", 100, 50);
        disabled = testpics::writePng(h.writablePath(), "disabled.png", 100, 50);
        scene = Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        item = MenuItemImage::create(normal, pressed, [this](Ref*) { ++fired; });
        menu = Menu::create(item, nullptr);
        menu->setPosition(0, 0);
        item->setPosition(200, 300);  // covers x 150..250, y 275..325 in the menu's space
        holder->addChild(menu);
        h.runWithScene(scene);
        h.step();
    }

public:
    engine::testing::Harness h;
    std::string normal, pressed, disabled;
    Scene* scene = nullptr;
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    int fired = 0;
};

TEST_F(MenuTest, FiresOnReleaseOverTheItem) {
    h.tap({200, 300});
    EXPECT_EQ(fired, 1);
    h.tap({100, 300});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ClaimsOnlyWhenEnabledVisibleAndOverAnEnabledVisibleItem) {
    struct Case {
        const char* name;
        std::function<void(MenuTest*)> set;
        std::function<void(MenuTest*)> unset;
    };
    const Case cases[] = {
        {"menu disabled", [](MenuTest* t) { t->menu->setEnabled(false); }, [](MenuTest* t) { t->menu->setEnabled(true); }},
        {"menu hidden", [](MenuTest* t) { t->menu->setVisible(false); }, [](MenuTest* t) { t->menu->setVisible(true); }},
        {"ancestor hidden", [](MenuTest* t) { t->holder->setVisible(false); },
         [](MenuTest* t) { t->holder->setVisible(true); }},
        {"item disabled", [](MenuTest* t) { t->item->setEnabled(false); }, [](MenuTest* t) { t->item->setEnabled(true); }},
        {"item hidden", [](MenuTest* t) { t->item->setVisible(false); }, [](MenuTest* t) { t->item->setVisible(true); }},
        {"item at zero scale", [](MenuTest* t) { t->item->setScale(0); }, [](MenuTest* t) { t->item->setScale(1); }},
    };
    // A listener below the menu sees every touch the menu does not swallow.
    int below = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { ++below; return false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired = 0;
        below = 0;
        c.set(this);
        h.tap({200, 300});
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(below, 1);
        c.unset(this);
        h.tap({200, 300});
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(below, 1);  // swallowed
    }
}

TEST_F(MenuTest, HitTestGoesThroughStretchedAndMirroredParents) {
    const struct {
        const char* name;
        float sx, sy;
        Vec2 inside, outside;
    } cases[] = {
        {"stretched x2", 2, 1, {480, 300}, {280, 300}},
        {"mirrored x", -1, 1, {-200, 300}, {200, 300}},
        {"mirrored y, squashed", 1, -0.5f, {200, -150}, {200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holder->setScale(c.sx, c.sy);
        holder->setPosition(0, 0);
        // Keep touch points on screen: shift the holder so `inside` lands in the window.
        const Vec2 shift(c.inside.x < 0 ? 400 : 0, c.inside.y < 0 ? 400 : 0);
        holder->setPosition(shift);
        fired = 0;
        h.tap(c.outside + shift);
        EXPECT_EQ(fired, 0);
        h.tap(c.inside + shift);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndFiresOnlyOverTheItem) {
    h.touchDown({200, 300});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    h.touchMove({400, 300});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    h.touchUp({400, 300});
    EXPECT_EQ(fired, 0);

    h.touchDown({200, 300});
    h.touchMove({400, 300});
    h.touchMove({210, 310});
    EXPECT_TRUE(item->isSelected());
    h.touchUp({210, 310});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledPictureOrElseItsNormalOne) {
    item->setEnabled(false);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    MenuItemImage* withDisabled = MenuItemImage::create(normal, pressed, disabled);
    ASSERT_NE(withDisabled, nullptr);
    withDisabled->setEnabled(false);
    EXPECT_TRUE(withDisabled->getDisabledImage()->isVisible());
    EXPECT_FALSE(withDisabled->getNormalImage()->isVisible());
    withDisabled->setEnabled(true);
    EXPECT_TRUE(withDisabled->getNormalImage()->isVisible());
    EXPECT_FALSE(withDisabled->getDisabledImage()->isVisible());
}

TEST_F(MenuTest, PicturesCanBeSwappedAtRunTime) {
    Sprite* replacement = Sprite::create(disabled);
    item->setNormalImage(replacement);
    EXPECT_EQ(item->getNormalImage(), replacement);
    EXPECT_EQ(replacement->getParent(), item);
    h.tap({200, 300});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, AMissingNormalPictureGivesNull) {
    EXPECT_EQ(MenuItemImage::create("missing.png", pressed), nullptr);
    MenuItemImage* noPressed = MenuItemImage::create(normal, "missing too.png");
    ASSERT_NE(noPressed, nullptr);
    EXPECT_EQ(noPressed->getSelectedImage(), nullptr);
}

TEST_F(MenuTest, ACallbackMayReplaceAndFreeItsOwnScene) {
    item->setCallback([this](Ref*) {
        menu->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
        ++fired;
    });
    h.tap({200, 300});
    EXPECT_EQ(fired, 1);
    EXPECT_NE(h.runningScene(), scene);
}

TEST_F(MenuTest, AlignsItemsAroundItsOriginWithPadding) {
    MenuItemImage* a = MenuItemImage::create(normal, pressed);  // 100 x 50
    MenuItemImage* b = MenuItemImage::create(normal, pressed);
    b->setScale(2);                                             // 200 x 100
    Menu* m = Menu::createWithItems({a, b});
    m->alignItemsHorizontallyWithPadding(20);
    // Total width 100 + 20 + 200 = 320, centred on 0.
    EXPECT_EQ(a->getPosition(), Vec2(-110, 0));
    EXPECT_EQ(b->getPosition(), Vec2(60, 0));
    m->alignItemsVerticallyWithPadding(10);
    // Total height 50 + 10 + 100 = 160, first item on top.
    EXPECT_EQ(a->getPosition(), Vec2(0, 55));
    EXPECT_EQ(b->getPosition(), Vec2(0, -30));
}

TEST_F(MenuTest, OpacityCascadesToTheItemsPictures) {
    menu->setOpacity(100);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 100);
}

} // namespace
