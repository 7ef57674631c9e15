// The pop-up grid chooser: the grid laid out from its owner's answers (a table), the cells
// growing in and shrinking away with their timings, cancel telling the owner once even when
// tapped again while it closes, and a drag of a tall grid pressing no cell, lifted or cancelled.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "legacy/chooser/RMMenu.h"
#include "legacy/chooser/RMScrollView.h"
#include "tests/ui/WidgetTestKit.h"
#include "ui/RMPopLayer.h"

namespace {

// An owner with `count` cells of `size`, `perRow` a row, that counts presses and closes.
struct Owner : RMScrollViewDelegate {
    Owner(int count, int perRow, engine::Size size) : count(count), perRow(perRow), size(size) {}
    int numberOfCellInScrollView(RMScrollView*) override { return count; }
    int numberOfCellInARow(RMScrollView*) override { return perRow; }
    engine::Size sizeOfCellInScrollView(RMScrollView*) override { return size; }
    engine::MenuItem* itemInScrollViewAtIndex(RMScrollView*, int index) override {
        auto* item = RMMenuLockItemImage::createLockItem("chooser/cell.png", "chooser/cell.png", nullptr,
                                                        [this, index](engine::Ref*) { pressed.push_back(index); });
        if (item) item->setTag(100 + index);
        items.push_back(item);
        return item;
    }
    void didCloseScrollView() override { ++closed; }
    int count, perRow;
    engine::Size size;
    std::vector<engine::MenuItem*> items;
    std::vector<int> pressed;
    int closed = 0;
};

class ChooserTest : public uitest::WidgetTest {
protected:
    RMScrollView* open(Owner& owner) {
        pop = RMScrollView::showPopupScrollViewWithDelegate(&owner);
        EXPECT_NE(pop, nullptr);
        if (!pop) return nullptr;
        return dynamic_cast<RMScrollView*>(pop->getChildren().at(0));
    }
    RMUI::RMPopLayer* pop = nullptr;
};

TEST_F(ChooserTest, TheGridFollowsTheOwnersAnswers) {
    struct Case {
        int count, perRow;
        engine::Size cell;
        float contentHeight;
        // (index, x, y) of some cells in the content: centre x, top y
        std::vector<std::tuple<int, float, float>> cells;
        bool scrolls;
    };
    const Case cases[] = {
        {7, 3, {200, 250}, 1000, {{0, 100, 750}, {4, 300, 500}, {6, 100, 250}}, true},
        {6, 3, {200, 250}, 750, {{5, 500, 250}}, false},
        {0, 3, {200, 250}, 250, {}, false},
        {12, 2, {300, 250}, 1750, {{11, 450, 250}}, true},
        {3, 0, {200, 100}, 400, {{2, 100, 100}}, false},  // 0 a row is taken as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " cells, " + std::to_string(c.perRow) + " a row");
        Owner owner(c.count, c.perRow, c.cell);
        RMScrollView* view = open(owner);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(pop->getParent(), h.runningScene());
        EXPECT_EQ(pop->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, c.contentHeight);
        EXPECT_EQ(view->getScrollFlag(), c.scrolls);
        EXPECT_EQ(static_cast<int>(owner.items.size()), c.count);
        for (auto [index, x, y] : c.cells) {
            engine::MenuItem* item = owner.items.at(static_cast<size_t>(index));
            EXPECT_FLOAT_EQ(item->getPosition().x, x) << index;
            EXPECT_FLOAT_EQ(item->getPosition().y, y) << index;
            EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        }
        // The top of the content (the title bar) shows first.
        EXPECT_FLOAT_EQ(view->getContentOffset().y, 960 - c.contentHeight);
        engine::Sprite* bar = h.findSpriteByFile("ui_slt.png", view);
        engine::Sprite* cancel = h.findSpriteByFile("ui_cancel.png", view);
        ASSERT_TRUE(bar && cancel && h.findSpriteByFile("ui_choose.png", view));
        EXPECT_FLOAT_EQ(bar->getPosition().y, c.contentHeight - bar->getContentSize().height / 2);
        const engine::Vec2 centre = h.worldCenter(cancel) -
                                    view->getContainer()->convertToWorldSpace(engine::Vec2());
        EXPECT_NEAR(centre.x, 640 - cancel->getContentSize().width, 1e-3);
        EXPECT_NEAR(centre.y, bar->getPosition().y, 1e-3);
        pop->removeFromParent();
        h.step();
    }
}

TEST_F(ChooserTest, CellsGrowInAndCancelTellsOnceWhileTheyShrinkAway) {
    Owner owner(4, 2, {300, 250});
    RMScrollView* view = open(owner);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(testkit::JavaCallLog::callsOf("PXJni", "showAD").at(0).arg(0), "false");
    EXPECT_FLOAT_EQ(owner.items[0]->getScale(), 0.1f);
    h.step(18);
    EXPECT_LT(owner.items[0]->getScale(), 1.0f);
    h.step();  // 0.3 s after the first step
    EXPECT_FLOAT_EQ(owner.items[0]->getScale(), 1.0f);
    EXPECT_EQ(pop->getOpacity(), 150);

    engine::RefGuard keep(pop);
    engine::Sprite* cancel = h.findSpriteByFile("ui_cancel.png");
    h.tapNode(cancel);
    EXPECT_EQ(owner.closed, 1);
    EXPECT_EQ(effectCount("sub_button.wav"), 1u);
    EXPECT_EQ(testkit::JavaCallLog::callsOf("PXJni", "showAD").back().arg(0), "true");
    h.step(5);
    h.tapNode(cancel);  // still on screen while it closes
    h.tapNode(owner.items[0]);
    EXPECT_EQ(owner.closed, 1);
    EXPECT_TRUE(owner.pressed.empty()) << "closing cells are disabled";
    h.step(6);
    EXPECT_EQ(pop->getParent(), h.runningScene()) << "still closing";
    h.step(8);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_NEAR(owner.items[0]->getScale(), 0.1f, 1e-4);
}

TEST_F(ChooserTest, ADragOfATallGridPressesNoCellAndATapPressesOne) {
    Owner owner(12, 2, {300, 250});
    RMScrollView* view = open(owner);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->getScrollFlag());
    h.step(20);
    engine::MenuItem* cell = owner.items[2];
    const engine::Vec2 from = h.worldCenter(cell);
    const float before = view->getContentOffset().y;
    h.drag(from, from + engine::Vec2(0, 200), 8);
    EXPECT_GT(view->getContentOffset().y, before + 100) << "the grid followed the finger";
    EXPECT_TRUE(owner.pressed.empty());
    EXPECT_TRUE(cell->isEnabled()) << "enabled again on the lift";
    h.step(60);  // the glide settles
    h.tapNode(owner.items[3]);
    EXPECT_EQ(owner.pressed, (std::vector<int>{3}));
    // A grid that fits does not follow drags.
    pop->removeFromParent();
    h.step();
    Owner small(2, 2, {300, 250});
    RMScrollView* still = open(small);
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->getScrollFlag());
    h.step(20);
    const float offset = still->getContentOffset().y;
    h.drag({320, 300}, {320, 500}, 8);
    EXPECT_FLOAT_EQ(still->getContentOffset().y, offset);
}

// The system can take a touch away in the middle of a drag (a call, a gesture of its own): the
// cells the drag disabled answer taps again.
TEST_F(ChooserTest, ACancelledDragLeavesTheCellsPressable) {
    Owner owner(12, 2, {300, 250});
    RMScrollView* view = open(owner);
    ASSERT_NE(view, nullptr);
    h.step(20);
    engine::MenuItem* cell = owner.items[2];
    const engine::Vec2 from = h.worldCenter(cell);
    h.touchDown(from);
    for (int i = 1; i <= 8; ++i) h.touchMove(from + engine::Vec2(0, 25.0f * i));
    ASSERT_FALSE(cell->isEnabled()) << "the drag disabled the cells";
    h.touchCancel(from + engine::Vec2(0, 200));
    EXPECT_TRUE(cell->isEnabled());
    h.step(60);
    h.tapNode(owner.items[3]);
    EXPECT_EQ(owner.pressed, (std::vector<int>{3}));
}

} // namespace
