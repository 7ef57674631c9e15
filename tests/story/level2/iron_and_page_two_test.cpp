// The iron (arrows on the creases still to iron, one crease a stroke, the last stroke's higher
// lift) and the second tray page that slides in after it.
#include "engine/scene/Layer.h"
#include "tests/story/level2/Level2TestKit.h"

using engine::Vec2;
using level2test::Tool;

namespace {

// Irons the four creases with simulated drags and follows the result frame by frame. A touch on
// the iron puts arrows on the creases still to do, a move onto an arrow starts a stroke that runs
// by itself, and the fourth stroke brings in the second tray page. The creases are worked in list
// order, so the front arrow belongs to the next crease. The timed checks count frames at 60 a
// second, and a touch event takes up a frame too.
class IronTest : public level2test::WorkshopTest {
protected:
    // Counts the arrows hanging on the creases rather than the workshop's own list, so an arrow
    // dropped from the list but left on a crease would still show up.
    size_t arrowsShown() const {
        size_t n = 0;
        for (engine::Sprite* crease : ws->getCreaseSprites())
            for (engine::Node* child : crease->childrenInOrder())
                if (dynamic_cast<LQT_PromptSp*>(child)) ++n;
        return n;
    }
};

TEST_F(IronTest, ArrowsShowOnTheCreasesStillToIronAndNeverPileUp) {
    open();
    playUntil(Tool::Iron);
    KVTouchableSprite* iron = tool(Tool::Iron);
    h.touchDown(h.worldCenter(iron));
    // On the first touch no crease is done, so arrow i belongs to crease i; later the list is
    // shorter and the two indices no longer match.
    ASSERT_EQ(ws->getIronHintArrows().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        LQT_PromptSp* arrow = ws->getIronHintArrows().at(i);
        engine::Sprite* crease = ws->getCreaseSprites().at(i);
        EXPECT_EQ(arrow->getParent(), crease);
        EXPECT_EQ(arrow->getLocalZOrder(), 30);
        EXPECT_EQ(arrow->getTag(), 1000);
        // With a zero anchor the arrow's lower left corner, not its middle, lies on the crease's
        // anchor point.
        EXPECT_EQ(arrow->getAnchorPoint(), Vec2::ZERO);
        EXPECT_NEAR(arrow->getPositionX(), crease->getAnchorPointInPoints().x, 1e-3);
        EXPECT_NEAR(arrow->getPositionY(), crease->getAnchorPointInPoints().y, 1e-3);
        EXPECT_TRUE(arrow->isShowingFile("common/ui_jt.png"));
    }
    EXPECT_FALSE(ws->getTargetMarker()->isVisible());
    h.touchUp(h.worldCenter(iron));
    h.stepSeconds(0.3f);

    // Two creases ironed: the next drag shows exactly two arrows.
    ironCrease();
    ironCrease();
    h.touchDown(h.worldCenter(iron));
    EXPECT_EQ(ws->getIronHintArrows().size(), 2u);
    EXPECT_EQ(arrowsShown(), 2u);
    // An ironed crease has faded to opacity 0, so a parent at 255 shows the arrow sits on one
    // still to do.
    for (LQT_PromptSp* arrow : ws->getIronHintArrows()) EXPECT_EQ(arrow->getParent()->getOpacity(), 255);
    h.touchUp(h.worldCenter(iron));
    h.stepSeconds(0.3f);
    // Touched again with no stroke in between: arrows that piled up would now count 4.
    h.touchDown(h.worldCenter(iron));
    EXPECT_EQ(arrowsShown(), 2u) << "remade, not added";
    h.touchUp(h.worldCenter(iron));
}

TEST_F(IronTest, OneCreaseAStrokeEvenWhenTheBoxCoversSeveralArrows) {
    open();
    playUntil(Tool::Iron);
    KVTouchableSprite* iron = tool(Tool::Iron);
    h.touchDown(h.worldCenter(iron));
    // Creases 1 and 2 both under the iron: the first in the arrows' order wins.
    std::vector<LQT_PromptSp*> arrows(ws->getIronHintArrows().begin(), ws->getIronHintArrows().end());
    const Vec2 between = (world(arrows[0]) + world(arrows[1])) * 0.5f;
    ASSERT_TRUE(iron->getBoundingBox().size.width > (world(arrows[0]) - world(arrows[1])).x);
    const Vec2 grab = h.worldCenter(iron);
    // The finger moves by the offset from the iron to the target, so the iron itself lands there,
    // wherever on it the finger took hold.
    h.touchMove(grab + (between - world(iron)));
    EXPECT_EQ(ws->getToolStepCount(Tool::Iron), 1);
    // The hit takes the arrows away and locks the iron while the finger is still down, so the same
    // drag cannot reach a second crease.
    EXPECT_TRUE(ws->getIronHintArrows().empty());
    EXPECT_FALSE(iron->isTouchEnabled());
    h.touchUp(grab + (between - world(iron)));
    engine::Sprite* first = ws->getCreaseSprites().at(0);
    engine::Sprite* second = ws->getCreaseSprites().at(1);
    // The glide takes 18 frames; the release above accounts for the one left out here.
    h.step(17);  // 0.3 s after the hit
    EXPECT_EQ(world(iron), world(first, first->getAnchorPointInPoints())) << "it glides onto the crease";
    EXPECT_EQ(first->getOpacity(), 255) << "the crease waits 0.3 s";
    h.step(60);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(second->getOpacity(), 255);
}

TEST_F(IronTest, AStrokeLiftsBy30AndTheLastBy60ThenPageTwoComesIn) {
    open();
    playUntil(Tool::Iron);
    KVTouchableSprite* iron = tool(Tool::Iron);
    for (int stroke = 1; stroke <= 4; ++stroke) {
        SCOPED_TRACE(stroke);
        engine::Sprite* crease = ws->getCreaseSprites().at(static_cast<size_t>(stroke - 1));
        const Vec2 onCrease = world(crease, crease->getAnchorPointInPoints());
        // Straight onto the arrow in one move: the stroke starts in that move's frame.
        const Vec2 grab = h.worldCenter(iron);
        h.touchDown(grab);
        // The arrows are remade at the touch just before, so this position must be read after
        // touchDown and not kept from an earlier stroke.
        h.touchMove(grab + (world(ws->getIronHintArrows().front()) - world(iron)));
        ASSERT_EQ(ws->getToolStepCount(Tool::Iron), stroke);
        h.step(18);
        EXPECT_EQ(world(iron), onCrease);
        // The lift takes 12 frames, 0.2 s, and is measured from the crease: 30 up for strokes 1 to
        // 3, 60 for the fourth.
        h.step(12);
        EXPECT_EQ(world(iron), onCrease + Vec2(0, stroke == 4 ? 60 : 30));
        EXPECT_EQ(ws->isToolDone(Tool::Iron), stroke == 4);
        if (stroke == 4) {
            EXPECT_EQ(playing(), "ZZ_3_gaoxing");
        }
        h.touchUp(grab);
        // Together 66 frames, 1.1 s, less the one spent on the release. The iron is then exactly
        // home, and after the fourth stroke the slide is about to begin, which the half-way check
        // below relies on.
        h.step(18 + 18 + 12 + 18 - 1);
        EXPECT_EQ(iron->getPosition(), ws->getToolHome(Tool::Iron));
        EXPECT_TRUE(iron->isShowingFile("zz_xzt_yundou.png"));
        EXPECT_EQ(iron->isTouchEnabled(), stroke < 4);
    }

    // Page 2: everything moves together for 0.3 s, page 1 off to the left.
    const float w = 640;
    // End places, with x worked out from a 640 wide screen: -w / 2 is -320 and 0.18f * w is 115.2.
    // The chalk and its picture keep the height they have now, as the slide moves them sideways.
    const struct {
        engine::Node* node;
        Vec2 to;
    } moves[] = {
        {ws->getToolIcon(Tool::Chalk), {-w / 2, ws->getToolIcon(Tool::Chalk)->getPositionY()}},
        {tool(Tool::Chalk), {-w / 2, tool(Tool::Chalk)->getPositionY()}},
        {tool(Tool::Scissors), {-w / 2, 90}},
        {iron, {-w / 2, 90}},
        {ws->getToolIcon(Tool::Pins), {0.18f * w, 90}},
        {tool(Tool::Pins), ws->getToolHome(Tool::Pins)},
        {tool(Tool::Needle), ws->getToolHome(Tool::Needle)},
        {ws->getToolIcon(Tool::Cotton), {0.58f * w, 90}},
        {tool(Tool::Cotton), ws->getToolHome(Tool::Cotton)},
        {tool(Tool::SecondNeedle), ws->getToolHome(Tool::SecondNeedle)},
    };
    const Vec2 clothAt = tool(Tool::Cloth)->getPosition();
    h.stepSeconds(0.15f);
    // Half way through, none of the nodes may have arrived, so one that jumped or ran a shorter
    // slide fails here.
    for (const auto& m : moves) EXPECT_NE(m.node->getPosition(), m.to);
    EXPECT_FALSE(tool(Tool::Pins)->isTouchEnabled());
    h.stepSeconds(0.15f);
    for (const auto& m : moves) EXPECT_EQ(m.node->getPosition(), m.to);
    EXPECT_EQ(tool(Tool::Cloth)->getPosition(), clothAt);
    // The pins are current once the pin tool has reached its home.
    EXPECT_TRUE(tool(Tool::Pins)->isTouchEnabled());
    EXPECT_FALSE(isGrey(ws->getToolIcon(Tool::Pins)));
    // The running action is looked for on the picture under the pins, not on the pin tool, which
    // opens at opacity 0.
    EXPECT_EQ(ws->getToolIcon(Tool::Pins)->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(tool(Tool::Iron)->isTouchEnabled());
    EXPECT_TRUE(isGrey(tool(Tool::Needle)));
}

} // namespace
