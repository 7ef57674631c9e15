// The hints: HomeChangePrompt hides the marker and removes only what it is told to; a finger
// is never made twice for one piece of work; the needle's marker stands on each seam's first
// stitch.
#include "tests/story/level2/Level2TestKit.h"

using engine::Vec2;
using level2test::Tool;

namespace {

// Plays the workshop up to a hint, then changes one thing and looks at the prompt sprite and the
// target marker again. The first two tests compare the prompt's pointer before and after, since an
// equal pointer shows the hint was kept rather than remade. The last walks the seams in order,
// sewing each one so that the next touch points at the following seam.
class HintTest : public level2test::WorkshopTest {};

TEST_F(HintTest, TheMarkerOnlyHidesWhereNoHintIsNamed) {
    open();
    layCloth();
    KVTouchableSprite* chalk = tool(Tool::Chalk);
    h.touchDown(h.worldCenter(chalk));
    h.touchUp(h.worldCenter(chalk));
    h.stepSeconds(0.3f);
    ontoEdge(Tool::Chalk);
    LQT_PromptSp* finger = ws->getPromptSprite();
    ASSERT_NE(finger, nullptr);
    // Shown by hand, so that finding it hidden afterwards can only be the work of the call below.
    ws->getTargetMarker()->setVisible(true);
    ws->HomeChangePrompt(0, nullptr);
    EXPECT_FALSE(ws->getTargetMarker()->isVisible());
    EXPECT_EQ(ws->getPromptSprite(), finger);
    ws->HomeChangePrompt(0, ws->getTargetMarker());  // a node that is not the hint
    EXPECT_EQ(ws->getPromptSprite(), finger);
    ws->getTargetMarker()->setVisible(true);
    // The node matches this time, but with 7 as the first argument the finger stays; the same node
    // with 0 removes it.
    ws->HomeChangePrompt(7, finger);
    EXPECT_FALSE(ws->getTargetMarker()->isVisible());
    EXPECT_EQ(ws->getPromptSprite(), finger);
    ws->HomeChangePrompt(0, finger);
    EXPECT_EQ(ws->getPromptSprite(), nullptr);
    EXPECT_EQ(h.findSpriteByFile("common/ui_finger.png"), nullptr);
}

TEST_F(HintTest, LiftingMidEdgeKeepsTheSameFinger) {
    open();
    layCloth();
    ontoEdge(Tool::Chalk);
    LQT_PromptSp* finger = ws->getPromptSprite();
    ASSERT_NE(finger, nullptr);
    const float H = edgeBase(0)->getContentSize().height;
    // Two strokes of a third each, with a lift between them, must add up to 66.67; starting over
    // would leave about 33.33.
    dragBy(tool(Tool::Chalk), {Vec2(0, H / 3)});
    dragBy(tool(Tool::Chalk), {Vec2(0, H / 3)});
    EXPECT_EQ(ws->getPromptSprite(), finger);
    EXPECT_EQ(h.findSpritesByFile("common/ui_finger.png").size(), 1u);
    EXPECT_NEAR(ws->getEdgeBar(0)->getPercentage(), 66.67f, 0.1f) << "the bar did not go back";
}

TEST_F(HintTest, TheNeedlesMarkerShowsTheFirstStitchOfEachSeam) {
    open();
    playUntil(Tool::Needle);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        engine::Node* base = clothChild(level2test::kSeamTags[k]);
        const engine::Size s = base->getContentSize();
        // The first inset follows the height, not the width: a base 333.31733 high gives 0.1 *
        // 333.31733 / 3.3331733 = 10, so x is the width less 10.
        const Vec2 expected[3] = {{static_cast<float>(s.width - 0.1 * s.height / 3.3331733), 0.1f * s.height},
                                  {0.9f * s.width, s.height / 2},
                                  {0.1f * s.width, s.height / 2}};
        h.touchDown(h.worldCenter(tool(Tool::Needle)));
        EXPECT_TRUE(ws->getTargetMarker()->isVisible());
        const Vec2 marker = base->convertToNodeSpace(markerWorld());
        EXPECT_NEAR(marker.x, expected[k].x, 1e-3);
        EXPECT_NEAR(marker.y, expected[k].y, 1e-3);
        h.touchUp(h.worldCenter(tool(Tool::Needle)));
        h.stepSeconds(0.3f);
        sewSeam();
    }
}

} // namespace
