// The offer bar frame by frame: built on the frame after the request, sliding in over 0.4 s
// until flush with the right edge, its highlight fading in and out every 0.2 s, sliding out over
// 0.4 s once removed and gone on the frame the slide ends.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/ui/promo/warn_video/WarnVideoFixture.h"

namespace {

using testkit::JavaCallLog;

class WarnVideoTimelineTest : public WarnVideoFixture {};

constexpr int kSlideFrames = 24;      // 0.4 s
constexpr int kBlinkFrames = 12;      // 0.2 s
constexpr int kRemoveBeforeFrame = 41;

struct Expected {
    bool present;
    float x;        // the bar's position (its right edge, halfway up)
    int opacity;    // the highlight's; -1 when not checked
};

// Frame n is the n-th frame after the show request; the removal is asked for just before
// frame 41. An action's first step shows progress 0 on the frame after it was run.
Expected expectedAt(int n, float w, float win) {
    const int slideInStart = 2;                            // built on frame 1, steps from frame 2
    const int slideOutStart = kRemoveBeforeFrame + 1;      // started on frame 41, steps from 42
    const int gone = slideOutStart + kSlideFrames;         // the call at the end removes it
    Expected e{true, win, -1};
    if (n < slideInStart) e.x = win + w;
    else if (n <= slideInStart + kSlideFrames) e.x = win + w - w * (n - slideInStart) / kSlideFrames;
    else if (n >= slideOutStart) e.x = win + w * (n - slideOutStart) / kSlideFrames;
    if (n >= gone) e.present = false;
    // The highlight: a fade in (from the full opacity it starts with), a fade out, and so on.
    const int t = n - slideInStart;
    if (t >= 0) {
        const int cycle = t / (2 * kBlinkFrames);
        const int c = t % (2 * kBlinkFrames);
        if (c <= kBlinkFrames) e.opacity = cycle == 0 ? 255 : static_cast<int>(std::lround(255.0 * c / kBlinkFrames));
        else e.opacity = static_cast<int>(std::lround(255.0 * (2 * kBlinkFrames - c) / kBlinkFrames));
    }
    return e;
}

TEST_F(WarnVideoTimelineTest, SlidesInBlinksSlidesOutAndIsGone) {
    warn->showWarnVideo();
    EXPECT_EQ(bar(), nullptr) << "nothing is built before the next frame";

    const int lastFrame = kRemoveBeforeFrame + 1 + kSlideFrames + 3;
    for (int n = 1; n <= lastFrame; ++n) {
        if (n == kRemoveBeforeFrame) warn->removeWarn();
        h.step();
        SCOPED_TRACE("frame " + std::to_string(n));
        const Expected e = expectedAt(n, barWidth, winWidth);
        engine::Sprite* b = bar();
        ASSERT_EQ(b != nullptr, e.present);
        if (!b) {
            EXPECT_EQ(overlayRoot->getChildrenCount(), 0u);
            continue;
        }
        EXPECT_NEAR(b->getPositionX(), e.x, 1e-3);
        EXPECT_FLOAT_EQ(b->getPositionY(), winHeight * 0.5f);
        EXPECT_TRUE(engine::testing::Harness::isShown(b));
        if (e.opacity >= 0) {
            ASSERT_NE(highlight(), nullptr);
            EXPECT_NEAR(highlight()->getOpacity(), e.opacity, 1);
        }
    }
    EXPECT_EQ(events("DisplayAutoVideoButton"), 1u);
}

TEST_F(WarnVideoTimelineTest, RestingBarIsFlushWithTheRightEdgeHalfwayUp) {
    warn->showWarnVideo();
    h.step(1 + 1 + kSlideFrames);
    engine::Sprite* b = bar();
    ASSERT_NE(b, nullptr);
    const engine::Rect box = b->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxX(), winWidth);
    EXPECT_FLOAT_EQ(box.getMidY(), winHeight * 0.5f);
    EXPECT_FLOAT_EQ(box.size.width, barWidth);
    EXPECT_FLOAT_EQ(box.size.height, barHeight);
}

TEST_F(WarnVideoTimelineTest, BarContentSitsWhereItBelongs) {
    warn->showWarnVideo();
    h.step(2);
    engine::Sprite* b = bar();
    ASSERT_NE(b, nullptr);
    engine::Node* host = b->getParent();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getParent(), overlayRoot);
    EXPECT_EQ(host->getLocalZOrder(), 1);

    auto children = b->getChildren();
    ASSERT_EQ(children.size(), 3u);  // play menu, highlight, close menu, in that order
    EXPECT_EQ(children.at(0)->getPosition(), engine::Vec2(barWidth / 2 + 24, barHeight / 2));
    EXPECT_TRUE(children.at(0)->isVisible());
    EXPECT_EQ(children.at(1), highlight());
    EXPECT_EQ(highlight()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(highlight()->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(children.at(2)->getPosition(), engine::Vec2(142, 127));
    EXPECT_FALSE(children.at(2)->isVisible()) << "the close button is never shown";
    EXPECT_NE(h.findSpriteByFile("awv/f1.png", b), nullptr);
    EXPECT_NE(h.findSpriteByFile("awv/x1.png", b), nullptr);

    // The whole overlay draws above any scene.
    for (engine::Node* n : h.findAll([](engine::Node*) { return true; }, host))
        EXPECT_EQ(n->getGlobalZOrder(), std::numeric_limits<float>::max());
}

} // namespace
