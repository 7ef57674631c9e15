// Requests to the offer bar in every order: the service follows the last request, so no show
// or removal is lost, and a repeated request changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/ui/promo/warn_video/WarnVideoFixture.h"

namespace {

using testkit::JavaCallLog;

constexpr int kSlideFrames = 24;

class WarnVideoRequestsTest : public WarnVideoFixture {
protected:
    // Shown and at rest.
    void showAndSettle() {
        warn->showWarnVideo();
        h.step(2 + kSlideFrames);
        ASSERT_NE(bar(), nullptr);
    }
    size_t barsUnderRoot() const { return h.findSpritesByFile("awv/bar.png", overlayRoot).size(); }
};

TEST_F(WarnVideoRequestsTest, TwoShowsInOneFrameBuildOneBar) {
    warn->showWarnVideo();
    warn->showWarnVideo();
    h.step();
    EXPECT_EQ(barsUnderRoot(), 1u);
    h.step(30);
    EXPECT_EQ(barsUnderRoot(), 1u);
    EXPECT_EQ(overlayRoot->getChildrenCount(), 1u);
    EXPECT_EQ(events("DisplayAutoVideoButton"), 1u);
}

struct RequestCase {
    const char* name;
    bool startShown;                  // a bar at rest before the requests
    std::function<void()> requests;
    bool shownAtEnd;
    size_t displays;                  // "DisplayAutoVideoButton" events after the start
};

TEST_F(WarnVideoRequestsTest, TheLastRequestWins) {
    using Step = std::function<void()>;
    Step show = [this] { warn->showWarnVideo(); };
    Step remove = [this] { warn->removeWarn(); };
    auto frames = [this](int n) { return Step([this, n] { h.step(n); }); };
    auto all = [](std::vector<Step> steps) {
        return Step([steps] {
            for (auto& s : steps) s();
        });
    };
    const std::vector<RequestCase> cases = {
        {"show then remove in one frame", false, all({show, remove}), false, 0},
        {"show, remove, show in one frame", false, all({show, remove, show}), true, 1},
        {"remove without a bar", false, remove, false, 0},
        {"remove then show in one frame while shown", true, all({remove, show}), true, 0},
        {"remove twice", true, all({remove, remove}), false, 0},
        {"remove, then again during the slide-out", true, all({remove, frames(10), remove}), false, 0},
        {"show during the slide-out", true, all({remove, frames(10), show}), true, 1},
        {"show while shown", true, show, true, 0},
        {"show, remove, show a second later", true, all({remove, frames(60), show}), true, 1},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        JavaCallLog::clearCalls();
        SetUp();
        if (c.startShown) showAndSettle();
        const size_t displaysBefore = events("DisplayAutoVideoButton");
        c.requests();
        h.step(2 * (2 + kSlideFrames) + 4);
        EXPECT_EQ(barsUnderRoot(), c.shownAtEnd ? 1u : 0u);
        EXPECT_EQ(overlayRoot->getChildrenCount(), c.shownAtEnd ? 1u : 0u);
        EXPECT_EQ(events("DisplayAutoVideoButton") - displaysBefore, c.displays);
        if (c.shownAtEnd) {
            ASSERT_NE(bar(), nullptr);
            EXPECT_FLOAT_EQ(bar()->getPositionX(), winWidth) << "at rest, flush with the right edge";
        }
    }
}

TEST_F(WarnVideoRequestsTest, RemovalWithoutABarDoesAndLogsNothing) {
    warn->removeWarn();
    h.step(30);
    EXPECT_TRUE(JavaCallLog::calls().empty());
    EXPECT_EQ(overlayRoot->getChildrenCount(), 0u);
}

TEST_F(WarnVideoRequestsTest, ManuallyClosedFlagKeepsTheBarAway) {
    warn->setManuallyCloseWarn(true);
    EXPECT_TRUE(warn->getManuallyCloseWarn());
    warn->showWarnVideo();
    h.step(30);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(events("DisplayAutoVideoButton"), 0u);
}

TEST_F(WarnVideoRequestsTest, PlayAsksForTheVideoEachTimeAndTheBarStays) {
    showAndSettle();
    engine::Sprite* play = h.findSpriteByFile("awv/f1.png", overlayRoot);
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 3; ++i) h.tapNode(play);
    EXPECT_EQ(events("ClickAutoVideoButton"), 3u);
    EXPECT_EQ(JavaCallLog::count("PXJni", "loadRewardedVideo"), 3u);
    EXPECT_EQ(JavaCallLog::count("PXJni", "logFlurryEvent"), 4u);  // the display and three clicks
    h.step(60);
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getPositionX(), winWidth);
}

TEST_F(WarnVideoRequestsTest, HiddenCloseButtonTakesNoTapButItsCallbackRemoves) {
    showAndSettle();
    engine::Sprite* close = h.findSpriteByFile("awv/x1.png", overlayRoot);
    ASSERT_NE(close, nullptr);
    h.tap(engine::testing::Harness::worldCenter(close));
    EXPECT_EQ(events("ClickAutoVideoCloseButton"), 0u);

    warn->menuCloseCallback(nullptr);
    EXPECT_EQ(events("ClickAutoVideoCloseButton"), 1u);
    h.step(2 + kSlideFrames);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(WarnVideoRequestsTest, SceneChangeKeepsTheBar) {
    showAndSettle();
    engine::Sprite* before = bar();
    h.replaceScene(engine::Scene::create());
    h.step(5);
    EXPECT_EQ(bar(), before);
    EXPECT_TRUE(engine::testing::Harness::isShown(before));
    EXPECT_TRUE(h.renderer().wasDrawn(before));
}

TEST_F(WarnVideoRequestsTest, NoOverlayRootMeansNoBarAndNoCrash) {
    GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
    warn->showWarnVideo();
    h.step(5);
    EXPECT_EQ(overlayRoot->getChildrenCount(), 0u);
    EXPECT_EQ(events("DisplayAutoVideoButton"), 0u);
    // Once the root is there, the next request builds the bar.
    GameSharedService::getGameInstance()->setNotificationRootNode(overlayRoot);
    warn->showWarnVideo();
    h.step(2);
    EXPECT_NE(bar(), nullptr);
}

} // namespace
