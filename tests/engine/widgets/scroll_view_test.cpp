// The scroll view: offsets and bounds, the delegate's reports, and touches shared with the
// menus inside it (a tap fires a cell, a drag never does).
#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct CountingDelegate : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// A 640 x 600 view over a 640 x 1800 grid of three cells a row, one menu holding them all.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        view = ScrollView::create(Size(640, 600));
        ASSERT_NE(view, nullptr);
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setPosition(0, 200);
        view->setContentSize(Size(640, 1800));
        view->setDelegate(&delegate);
        std::vector<MenuItem*> cells;
        for (int i = 0; i < 18; ++i) {
            MenuItemImage* cell = MenuItemImage::create("demo/button_normal.png", "demo/button_selected.png",
                                                        [this, i](Ref*) { fired.push_back(i); });
            ASSERT_NE(cell, nullptr);
            cell->setScale(0.8f);
            cell->setPosition(110.f + float(i % 3) * 210.f, 1800.f - 150.f - float(i / 3) * 300.f);
            cells.push_back(cell);
        }
        menu = Menu::createWithArray(cells);
        menu->setPosition(0, 0);
        view->getContainer()->addChild(menu);
        view->setContentOffset(view->minContainerOffset());  // the top of the grid shows
        scene->addChild(view);
        h.runWithScene(scene);
        h.step();
        delegate.scrolls = 0;
    }

    // Where cell i is on screen now.
    Vec2 cellOnScreen(int i) const {
        return Harness::worldCenter(menu->getChildren().at(size_t(i)));
    }

    Harness h;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    Menu* menu = nullptr;
    CountingDelegate delegate;
    std::vector<int> fired;
};

} // namespace

TEST_F(ScrollViewTest, OffsetsStayWithinTheContentAndReportScrolls) {
    EXPECT_EQ(view->getContentSize(), Size(640, 1800));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 600 - 1800));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1200));
    view->setContentOffset(Vec2(0, -300));
    EXPECT_EQ(delegate.scrolls, 1) << "a non-animated set reports a scroll at once";
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    // Shrinking the content puts the offset back inside on the inset refresh.
    view->setContentOffset(Vec2(0, -1500));
    view->updateInset();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1200));
    view->setContentOffset(Vec2(0, -100), true);
    h.stepSeconds(0.3f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
}

TEST_F(ScrollViewTest, TapOnACellFiresIt) {
    const struct {
        const char* what;
        Vec2 wobble;
    } cases[] = {{"still", {0, 0}}, {"a small wobble", {2, -3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        const Vec2 at = cellOnScreen(4);
        h.touchDown(at);
        h.touchMove(at + c.wobble);
        h.touchUp(at + c.wobble);
        EXPECT_EQ(fired, std::vector<int>{4});
        EXPECT_FALSE(view->isDragging());
    }
}

TEST_F(ScrollViewTest, DragNeverFiresTheCellUnderTheFinger) {
    const struct {
        const char* what;
        float distance;
        int moves;
    } cases[] = {
        {"long drag up", 250, 8},
        {"short drag just past the threshold", ScrollView::kDragThreshold + 1, 1},
        {"drag down and back to the start", 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        view->setContentOffset(Vec2(0, -900));
        h.step();
        const Vec2 start = cellOnScreen(7);
        const float before = view->getContentOffset().y;
        h.touchDown(start);
        EXPECT_TRUE(view->isDragging());
        if (c.distance == 0) {
            h.touchMove(start + Vec2(0, -80));
            h.touchMove(start);
        }
        for (int i = 1; i <= c.moves && c.distance > 0; ++i)
            h.touchMove(start + Vec2(0, c.distance * float(i) / float(c.moves)));
        // The cell followed the content, so it is under the finger again when it lifts.
        const Vec2 end = c.distance == 0 ? start : cellOnScreen(7);
        h.touchUp(end);
        h.step(30);
        EXPECT_TRUE(fired.empty()) << "fired cell " << (fired.empty() ? -1 : fired.front());
        if (c.distance > 0) {
            EXPECT_GT(view->getContentOffset().y, before);
        }
        EXPECT_GT(delegate.scrolls, 0);
    }
    // A tap afterwards still works.
    fired.clear();
    h.tap(cellOnScreen(7));
    EXPECT_EQ(fired, std::vector<int>{7});
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotTaken) {
    h.touchDown(Vec2(320, 100));  // below the view
    EXPECT_FALSE(view->isDragging());
    h.touchMove(Vec2(320, 300));
    h.touchUp(Vec2(320, 300));
    EXPECT_EQ(delegate.scrolls, 0);
}

TEST_F(ScrollViewTest, ReleasedDragSettlesInsideTheBounds) {
    const Vec2 start(320, 500);
    h.drag(start, start + Vec2(0, -400), 4);  // pulls the top of the grid down past its end
    h.stepSeconds(1.0f);
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    EXPECT_FALSE(view->isDragging());
}
