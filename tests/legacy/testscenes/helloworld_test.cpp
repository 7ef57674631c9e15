// HelloWorld: the banner hidden, the row of nine numbers with their tags, taps that change
// nothing, the row's place also with a visible origin that is not (0, 0).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "legacy/testscenes/HelloWorld.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/ui/WidgetTestKit.h"

namespace {

// `JavaSide` is a base class while the harness is a member, so the Java side is ready before the
// harness is built and is still there when the harness is destroyed. Scenes can therefore make
// Java calls at any time in the harness's life.
class HelloWorldTest : protected uitest::JavaSide, public ::testing::Test {
protected:
    engine::testing::Harness h;
};

TEST_F(HelloWorldTest, HidesTheBannerAndShowsNineNumbersTaggedWithTheirValue) {
    h.runWithScene(HelloWorld::createScene());
    h.step();
    // The scene must make this call once as it comes up, and the argument "false" is what hides
    // the banner.
    const auto shown = testkit::JavaCallLog::callsOf("PXJni", "showAD");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].arg(0), "false");
    auto* menu = h.findFirst<engine::Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(320, 960 - 40));
    // Items are compared by their place among the children, so their order has to match both
    // tables below. The label keeps a leading zero, while the tag is the plain number: "03" goes
    // with 3.
    const auto items = menu->childrenInOrder();
    ASSERT_EQ(items.size(), 9u);
    const char* const texts[] = {"01", "03", "06", "12", "18", "22", "26", "29", "30"};
    const int tags[] = {1, 3, 6, 12, 18, 22, 26, 29, 30};
    for (size_t i = 0; i < items.size(); ++i) {
        auto* item = dynamic_cast<engine::MenuItemLabel*>(items[i]);
        ASSERT_NE(item, nullptr);
        auto* label = dynamic_cast<engine::Label*>(item->getLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), texts[i]);
        EXPECT_EQ(item->getTag(), tags[i]);
    }
    EXPECT_LT(items.front()->getPositionX(), items.back()->getPositionX()) << "one row, left to right";
    EXPECT_EQ(items.front()->getPositionY(), items.back()->getPositionY());

    // Nodes are counted before the taps, so anything opened by a number or by the empty area below
    // would change the total. The stack depth of 1 rules out a pushed scene, which a count of
    // nodes alone might miss.
    const size_t nodes = h.findAll([](engine::Node*) { return true; }).size();
    for (engine::Node* item : items) h.tapNode(item);
    h.tap({320, 300});
    EXPECT_EQ(h.findAll([](engine::Node*) { return true; }).size(), nodes) << "taps change nothing";
    EXPECT_EQ(h.stackDepth(), 1u);
}

TEST_F(HelloWorldTest, TheRowIgnoresTheVisibleOrigin) {
    // A frame taller than the design shape: SHOW_ALL leaves bands, the visible origin stays 0, so
    // the design is reshaped the other way to move the origin.
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(640, 1200);
    // The frame size is set first because the scale is worked out from it. Filling a 640 by 1200
    // frame without borders takes the larger scale, 1200 / 960 = 1.25, so only 640 / 1.25 = 512 of
    // the design's width is visible and the origin moves to the right.
    engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(640, 960,
                                                                            engine::ResolutionPolicy::NO_BORDER);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With an origin of (0, 0), adding it or leaving it out would give the same place, and the
    // test would prove nothing.
    ASSERT_NE(origin, engine::Vec2::ZERO);
    h.runWithScene(HelloWorld::createScene());
    h.step();
    auto* menu = h.findFirst<engine::Menu>();
    ASSERT_NE(menu, nullptr);
    // The expected place uses the visible size alone. A row that added the origin would land
    // further right and fail here.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(visible.width / 2, visible.height - 40));
}

} // namespace
