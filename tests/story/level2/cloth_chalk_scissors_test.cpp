// The first three tools: the cloth laid on the table with what it brings, the chalk held on
// each edge whatever the finger does, and the scissors, which need the marker inside their box,
// snip while they cut and leave the margin strips behind.
#include <cmath>

#include "tests/story/level2/Level2TestKit.h"
#include "tools/manifest/ProjectManifest.h"

using engine::ProgressTimer;
using engine::Vec2;
using level2test::Tool;

namespace {

// Plays the cloth, the chalk and the scissors through real touches and compares the result with
// the line table of the test kit. Each test opens its own workshop, lays the cloth and, where it
// needs to, plays on to a later tool. The edge bases are children of the pillow, so inBase,
// edgeBase and edgePoint can be used only after layCloth or playUntil has brought the pillow in;
// before that clothChild returns null and edgePoint would dereference it.
class ClothTest : public level2test::WorkshopTest {
protected:
    // The chalk's place in the base space of edge k.
    Vec2 inBase(int k, engine::Node* t) const { return edgeBase(k)->convertToNodeSpace(world(t)); }
    // Gives the x that belongs to height y on a slanted edge, in base space. Both edges reach the
    // full width at one end: the right one at y = 0, the left one at y = height. For a base 100
    // high, y = 50 lies about 15 in from the right side on edge 0 (50 / 3.333) and about 13.4 in
    // on edge 2 (50 * 0.268). Only k = 0 and k = 2 make sense here, since the other two edges run
    // level.
    static float slantX(int k, float y, const engine::Size& s) {
        return k == 0 ? static_cast<float>(s.width - y / level2test::kRightSlant)
                      : static_cast<float>(s.width - (s.height - y) * level2test::kLeftSlant);
    }
};

TEST_F(ClothTest, TheClothLiesOnTheTableWithScrapsLinesAndCreases) {
    open();
    // The hint and the marker are placed when the finger goes down, so this touch stays down while
    // both are read.
    h.touchDown(h.worldCenter(tool(Tool::Cloth)));
    // The finger runs from the middle of the cloth's top edge to the table's middle at 304.
    LQT_PromptSp* finger = ws->getPromptSprite();
    ASSERT_NE(finger, nullptr);
    const engine::Size cloth = tool(Tool::Cloth)->getContentSize();
    EXPECT_EQ(world(finger), world(tool(Tool::Cloth), Vec2(cloth.width / 2, cloth.height)));
    const Vec2 tableMiddle = world(ws->getTableSprite(), Vec2(ws->getTableSprite()->getContentSize().width / 2, 304));
    EXPECT_EQ(markerWorld(), tableMiddle);
    // The marker has its position even though it is hidden for the cloth, which is why
    // dragOntoMarker works for this tool too.
    EXPECT_FALSE(ws->getTargetMarker()->isVisible());
    h.touchUp(h.worldCenter(tool(Tool::Cloth)));
    // Lifting on the spot counts as a missed drop. The wait outlasts the 0.2 s way home, so the
    // cloth can be grabbed again by layCloth.
    h.stepSeconds(0.3f);

    layCloth();
    engine::Sprite* pillow = ws->getPillowSprite();
    ASSERT_NE(pillow, nullptr);
    EXPECT_TRUE(pillow->isShowingFile("zz_tool_bu_3.png"));
    EXPECT_EQ(pillow->getParent(), ws->getTableLayer());
    // The expected point was worked out before the drop, so this compares the pillow with where
    // the marker stood during the first touch.
    EXPECT_EQ(world(pillow), tableMiddle);
    EXPECT_EQ(ws->getPromptSprite(), nullptr) << "the finger went with the drop";
    EXPECT_FALSE(tool(Tool::Cloth)->isVisible());
    EXPECT_EQ(ws->getToolPhase(), 0);
    // The cloth is finished without counting a step, unlike the chalk and the scissors, which
    // count one per edge.
    EXPECT_EQ(ws->getToolStepCount(Tool::Cloth), 0);

    const float clothH = pillow->getContentSize().height;
    // Heights are taken from the cloth's top, as y grows upwards. The z orders 3 and 4 keep the
    // scraps below the line bases, which sit at 6 under the same parent.
    const struct {
        int tag;
        const char* image;
        int z;
        Vec2 at;
    } scraps[] = {{21, "zz_tool_sb_3.png", 4, {394, clothH - 134.5f}},
                  {22, "zz_tool_sb_2.png", 3, {215, clothH + 11.5f}},
                  {23, "zz_tool_sb_1.png", 4, {20, clothH - 113}},
                  {24, "zz_tool_sb_4.png", 3, {207, clothH - 258}}};
    for (const auto& s : scraps) {
        SCOPED_TRACE(s.tag);
        auto* scrap = dynamic_cast<engine::Sprite*>(clothChild(s.tag));
        ASSERT_NE(scrap, nullptr);
        EXPECT_TRUE(scrap->isShowingFile(s.image));
        EXPECT_EQ(scrap->getLocalZOrder(), s.z);
        EXPECT_EQ(scrap->getPosition(), s.at);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const level2test::EdgeLine& e = level2test::kEdgeLines[k];
        auto* base = dynamic_cast<engine::Sprite*>(edgeBase(k));
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(base->isShowingFile(e.image));
        // The base itself stays invisible and only supplies the space in which the tools and the
        // bar are placed; the line that shows is the bar, its child.
        EXPECT_EQ(base->getOpacity(), 0);
        EXPECT_EQ(base->getLocalZOrder(), 6);
        EXPECT_EQ(base->getAnchorPoint(), e.baseAnchor);
        EXPECT_EQ(base->getPosition(), e.basePosition);
        ProgressTimer* bar = ws->getEdgeBar(k);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getParent(), base);
        EXPECT_EQ(bar->getPercentage(), 0);
        // The rate picks the axis on which the bar grows and the midpoint the end it grows from.
        // For the right edge, rate (0, 1) with midpoint (1, 0) fills from the bottom upwards, the
        // way the chalk travels.
        EXPECT_EQ(bar->getBarChangeRate(), e.changeRate);
        EXPECT_EQ(bar->getMidpoint(), e.chalkMidpoint);
        EXPECT_EQ(bar->getBoundingBox(), engine::Rect(Vec2::ZERO, base->getContentSize())) << "it covers its base";
    }
    // Built left, top, bottom, right; then the creases, the fourth with the third's picture.
    const auto& kids = pillow->childrenInOrder();
    // All four bases share z order 6, so their order among the children shows the order in which
    // they were added. The tags do not follow k: the left edge (k = 2) has tag 14 and the bottom
    // one (k = 3) tag 13.
    std::vector<int> tags;
    for (engine::Node* kid : kids)
        if (kid->getTag() >= 11 && kid->getTag() <= 14) tags.push_back(kid->getTag());
    EXPECT_EQ(tags, (std::vector<int>{14, 12, 13, 11}));
    // Asserted rather than expected, because the loop below indexes the list up to 3.
    ASSERT_EQ(ws->getCreaseSprites().size(), 4u);
    const struct {
        const char* image;
        Vec2 anchor, position;
    } creases[4] = {
        {"zz_tool_zz_1.png", {0.47058824f, 0.61764705f}, {138, 220}},
        {"zz_tool_zz_2.png", {0.38f, 0.47457626f}, {208, 166}},
        {"zz_tool_zz_3.png", {0.41860464f, 0.63114756f}, {106, 75}},
        {"zz_tool_zz_3.png", {0.59090906f, 0.46153846f}, {327, 136}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* crease = ws->getCreaseSprites().at(static_cast<size_t>(i));
        EXPECT_TRUE(crease->isShowingFile(creases[i].image));
        EXPECT_EQ(crease->getAnchorPoint(), creases[i].anchor);
        EXPECT_EQ(crease->getPosition(), creases[i].position);
    }
    EXPECT_TRUE(ws->getCreaseSprites().at(3)->isShowingFile("zz_tool_zz_3.png"));
}

TEST_F(ClothTest, TheChalkStartsEachEdgeWhereTheMarkerShowsIt) {
    open();
    layCloth();
    // The starts can be worked out once for all four rounds, because the bases stay put while the
    // chalk works. The right edge starts at a fixed 78 along the bottom of its base, and the
    // bottom edge starts in the corner of its base, not at half height as the top edge does.
    const Vec2 starts[4] = {world(edgeBase(0), Vec2(78, 0)), edgePoint(1, 1, 0.5f), edgePoint(2, 1, 1),
                            edgePoint(3, 0, 0)};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        KVTouchableSprite* chalk = tool(Tool::Chalk);
        // This first touch only reads the marker. The lift and the wait send the chalk home again,
        // so that ontoEdge can begin with a fresh grab.
        h.touchDown(h.worldCenter(chalk));
        EXPECT_TRUE(ws->getTargetMarker()->isVisible());
        EXPECT_EQ(markerWorld(), starts[k]);
        h.touchUp(h.worldCenter(chalk));
        h.stepSeconds(0.3f);
        ontoEdge(Tool::Chalk);
        // Phase 0 means the tool is to be brought to an edge, 1 that it sits on the edge and can
        // be drawn along it, and 2 that the stroke is finished.
        EXPECT_EQ(ws->getToolPhase(), 1);
        EXPECT_EQ(world(chalk), starts[k]);
        EXPECT_FLOAT_EQ(chalk->getRotation(), 30);
        EXPECT_TRUE(chalk->isTouchEnabled());
        EXPECT_FALSE(ws->getTargetMarker()->isVisible());
        // The stroke's finger runs along the edge from its start.
        LQT_PromptSp* finger = ws->getPromptSprite();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(world(finger), starts[k]);
        alongEdge(Tool::Chalk);
        EXPECT_EQ(ws->getPromptSprite(), nullptr);
    }
    EXPECT_TRUE(ws->isToolDone(Tool::Chalk));
    EXPECT_EQ(ws->getToolStepCount(Tool::Chalk), 4);
}

// One table for the chalk's stroke: a drag by a delta (from the edge's start, or from where a
// previous row left the chalk) puts the chalk at a place on the edge and the bar at a share.
TEST_F(ClothTest, TheChalkStaysOnItsEdgeWhateverTheFingerDoes) {
    open();
    layCloth();
    struct Row {
        const char* what;
        Vec2 delta;     // of the finger, in world units (the base is unscaled and unturned)
        float along;    // expected progress along the edge, 0 to 1 (the bar shows 100 times it)
        bool finished;
    };
    struct EdgeCase {
        int k;
        std::vector<Row> rows;
    };
    // The sizes come from the manifest, so the deltas in the table do not depend on what the level
    // made of the pictures.
    const engine::Size right = uitest::manifestSize("zz_tool_x_2.png"), top = uitest::manifestSize("zz_tool_x_1.png");
    const engine::Size left = uitest::manifestSize("zz_tool_x_4.png"), bottom = uitest::manifestSize("zz_tool_x_3.png");
    // The shares add up from row to row. On the right edge 0.25 and another 0.25 give 0.5, the
    // step back of 0.3 changes nothing, and a further full height would reach 1.5 but stops at 1.
    // The left edge runs downwards, so its forward deltas are negative, and a purely sideways move
    // leaves it at 0.4.
    const EdgeCase cases[] = {
        {0, {{"along", {0, right.height * 0.25f}, 0.25f, false},
             {"sideways counts only the rise", {-40, right.height * 0.25f}, 0.5f, false},
             {"against the stroke holds", {0, -right.height * 0.3f}, 0.5f, false},
             {"overshoot ends on the end", {0, right.height}, 1.0f, true}}},
        {1, {{"along", {-top.width * 0.5f, 0}, 0.5f, false},
             {"sideways keeps the height", {-top.width * 0.25f, 40}, 0.75f, false},
             {"against the stroke holds", {top.width * 0.3f, 0}, 0.75f, false},
             {"overshoot ends on the end", {-top.width, 0}, 1.0f, true}}},
        {2, {{"along", {0, -left.height * 0.4f}, 0.4f, false},
             {"sideways counts only the fall", {50, 0}, 0.4f, false},
             {"against the stroke holds", {0, left.height * 0.2f}, 0.4f, false},
             {"overshoot ends on the end", {0, -left.height * 2}, 1.0f, true}}},
        {3, {{"along", {bottom.width * 0.3f, 0}, 0.3f, false},
             {"sideways keeps the height", {bottom.width * 0.3f, -30}, 0.6f, false},
             {"against the stroke holds", {-bottom.width * 0.5f, 0}, 0.6f, false},
             {"overshoot ends on the end", {bottom.width, 0}, 1.0f, true}}},
    };
    KVTouchableSprite* chalk = tool(Tool::Chalk);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.k);
        ontoEdge(Tool::Chalk);
        // The level hands out the edges in the order 0 to 3, so the cases must stand in that
        // order; each finished case moves the count on to the next.
        ASSERT_EQ(ws->getToolStepCount(Tool::Chalk), c.k);
        engine::Node* base = edgeBase(c.k);
        const engine::Size s = base->getContentSize();
        // Read after the chalk has arrived, since the top and bottom strokes keep this height: the
        // 40 up in the top edge's second row must not show.
        const float startY = inBase(c.k, chalk).y;
        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.what);
            // Each row is a drag of its own: lifting in the middle keeps the chalk on the edge.
            dragBy(chalk, {r.delta});
            const Vec2 p = inBase(c.k, chalk);
            ProgressTimer* bar = ws->getEdgeBar(c.k);
            switch (c.k) {
            case 0:
            case 2: {
                // The right edge is measured from the bottom and the left one from the top, so a
                // share of 0.4 on the left edge means y = 0.6 of the height.
                const float y = c.k == 0 ? r.along * s.height : s.height * (1 - r.along);
                EXPECT_NEAR(p.y, y, 0.01f);
                EXPECT_NEAR(p.x, slantX(c.k, y, s), 0.01f);
                break;
            }
            default:
                EXPECT_NEAR(p.x, c.k == 1 ? s.width * (1 - r.along) : s.width * r.along, 0.01f);
                EXPECT_NEAR(p.y, startY, 0.01f) << "the height at which the stroke began";
            }
            EXPECT_NEAR(bar->getPercentage(), 100 * r.along, 0.01f);
            EXPECT_EQ(ws->getToolPhase(), r.finished ? 2 : 1);
            // The last row finishes the stroke while the finger is still down, and the chalk then
            // takes no more touches until it is offered again.
            EXPECT_EQ(chalk->isTouchEnabled(), !r.finished);
        }
        // The midpoint moves to the opposite end when the line is complete. At 100 percent nothing
        // changes to the eye, but a falling percentage now removes the line from the stroke's
        // start, which the scissors rely on.
        EXPECT_EQ(ws->getEdgeBar(c.k)->getMidpoint(), level2test::kEdgeLines[c.k].doneMidpoint);
        // The step is counted when the stroke ends, not when the chalk gets home, so this is
        // checked before any waiting.
        EXPECT_EQ(ws->getToolStepCount(Tool::Chalk), c.k + 1);
        h.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(chalk->getRotation(), 30) << "its way home does not turn it back";
        h.stepSeconds(0.5f);
        EXPECT_EQ(chalk->getPosition(), ws->getToolHome(Tool::Chalk));
        EXPECT_EQ(ws->getToolPhase(), 0);
        // Back on the tray the chalk itself is invisible again and its picture stands in for it.
        EXPECT_EQ(chalk->getOpacity(), 0);
    }
    EXPECT_EQ(playing(), "ZZ_2_xiao") << "the girl laughs after the fourth edge";
}

TEST_F(ClothTest, TheScissorsNeedTheMarkerInsideTheirBox) {
    open();
    playUntil(Tool::Scissors);
    KVTouchableSprite* scissors = tool(Tool::Scissors);
    // Beside the marker: the marker's rectangle overlaps the scissors' box, its centre does not.
    // The way goes right along the tray, then up, so the box never passes over the marker.
    const engine::Size box = scissors->getContentSize();
    const engine::Size marker = ws->getTargetMarker()->getContentSize();
    // The offset leaves the box's near side a quarter of the marker's width away from the marker's
    // centre. With a box 100 wide, a marker 40 wide and the anchor in the box's middle, the offset
    // is 60: the box begins 10 beside the centre while the marker reaches out to 20.
    const Vec2 beside = world(edgeBase(0), Vec2(78, 0)) + Vec2(box.width / 2 + marker.width / 4, 0);
    const Vec2 from = world(scissors);
    dragBy(scissors, {Vec2(beside.x - from.x, 0), Vec2(0, beside.y - from.y)});
    // The marker has to be where the offset was measured from, or the refused drop below would
    // prove nothing.
    EXPECT_EQ(markerWorld(), world(edgeBase(0), Vec2(78, 0)));
    EXPECT_EQ(ws->getToolPhase(), 0);
    EXPECT_FALSE(scissors->isTouchEnabled()) << "released short: on its way home";
    h.stepSeconds(0.3f);
    EXPECT_EQ(scissors->getPosition(), ws->getToolHome(Tool::Scissors));

    // On the marker: the scissors glide there, turn to the edge's angle and take the blades.
    dragOntoMarker(scissors);
    // The glide is still under way after 0.3 s and over by 0.55 s, so the phase may change only on
    // arrival. This is why ontoEdge waits 0.6 s.
    h.stepSeconds(0.3f);
    EXPECT_EQ(ws->getToolPhase(), 0);
    h.stepSeconds(0.25f);
    EXPECT_EQ(ws->getToolPhase(), 1);
    EXPECT_FLOAT_EQ(scissors->getRotation(), 28.3f);
    EXPECT_FLOAT_EQ(scissors->getScale(), 3);
    // From here the two blades are drawn in place of the scissors' own picture, which stays as the
    // thing that is touched and moved.
    EXPECT_EQ(scissors->getOpacity(), 0);
    ASSERT_NE(ws->getUpperBlade(), nullptr);
    ASSERT_NE(ws->getLowerBlade(), nullptr);
    EXPECT_EQ(ws->getUpperBlade()->getLocalZOrder(), 5);
    EXPECT_EQ(ws->getLowerBlade()->getLocalZOrder(), -1);
    EXPECT_TRUE(ws->getIsScissorsSnipping()) << "the arrival snips once";
    EXPECT_EQ(world(ws->getUpperBlade()), world(scissors));
}

TEST_F(ClothTest, TheBladesSnipOnRealMovesAndNotAgainDuringASnip) {
    open();
    playUntil(Tool::Scissors);
    ontoEdge(Tool::Scissors);
    KVTouchableSprite* scissors = tool(Tool::Scissors);
    // The arrival snip may still be running when ontoEdge returns; another 0.25 s outlasts its 0.2
    // s.
    h.stepSeconds(0.25f);
    ASSERT_FALSE(ws->getIsScissorsSnipping());
    // The blades rest 45 short of the scissors' own angle: 28.3 - 45 = -16.7 on the first edge. At
    // the widest the upper one stands at -1.7 and the lower one at -31.7.
    const float rest = scissors->getRotation() - 45;
    EXPECT_FLOAT_EQ(ws->getUpperBlade()->getRotation(), rest);

    // A move of less than 0.3 along the edge does not snip.
    h.touchDown(h.worldCenter(scissors));
    // The target is taken from where the scissors are now, so each of these moves is a step from
    // the current place and not from the first touch.
    h.touchMove(h.worldCenter(scissors) + Vec2(0, 0.2f));
    EXPECT_FALSE(ws->getIsScissorsSnipping());
    // A real move snips; the blades open by 15 each way and close again in 0.2 s.
    h.touchMove(h.worldCenter(scissors) + Vec2(0, 20));
    EXPECT_TRUE(ws->getIsScissorsSnipping());
    // Half of the 0.2 s, when the blades are widest apart.
    h.stepSeconds(0.1f);
    EXPECT_NEAR(ws->getUpperBlade()->getRotation(), rest + 15, 0.5f);
    EXPECT_NEAR(ws->getLowerBlade()->getRotation(), rest - 15, 0.5f);
    h.touchMove(h.worldCenter(scissors) + Vec2(0, 20));  // during the snip: not restarted
    h.stepSeconds(0.1f);
    // Exactly one snip's length after the first real move. Had the second move restarted it, the
    // snip would still be running here.
    EXPECT_FALSE(ws->getIsScissorsSnipping());
    EXPECT_FLOAT_EQ(ws->getUpperBlade()->getRotation(), rest);

    // Lifting the finger mid-cut stops the snip and leaves scissors and blades on the edge.
    h.touchMove(h.worldCenter(scissors) + Vec2(0, 20));
    ASSERT_TRUE(ws->getIsScissorsSnipping());
    const Vec2 at = scissors->getPosition();
    h.touchUp(h.worldCenter(scissors));
    EXPECT_FALSE(ws->getIsScissorsSnipping());
    EXPECT_FLOAT_EQ(ws->getUpperBlade()->getRotation(), rest);
    // Longer than any way home, so scissors that had left the edge would show it in their
    // position.
    h.stepSeconds(0.5f);
    EXPECT_EQ(scissors->getPosition(), at);
    EXPECT_EQ(ws->getToolPhase(), 1);
}

TEST_F(ClothTest, TheCutHidesTheLineFromWhereTheStrokeStarted) {
    open();
    playUntil(Tool::Scissors);
    ontoEdge(Tool::Scissors);
    KVTouchableSprite* scissors = tool(Tool::Scissors);
    const float H = edgeBase(0)->getContentSize().height;
    dragBy(scissors, {Vec2(0, H / 2)});
    ProgressTimer* line = ws->getEdgeBar(0);
    // The line was at 100 after the chalk, so a cut over half the height brings it down to 50.
    EXPECT_NEAR(line->getPercentage(), 50, 0.01f);
    // The upper half is still there: the bar is anchored at the top once chalked.
    EXPECT_NEAR(line->visibleFraction().getMinY(), 0.5f, 0.01f);
    EXPECT_NEAR(line->visibleFraction().getMaxY(), 1.0f, 0.01f);
}

TEST_F(ClothTest, FourCutsLeaveTheTwoMarginStripsAndNoChalkLine) {
    open();
    playUntil(Tool::Scissors);
    engine::Sprite* pillow = ws->getPillowSprite();
    const float clothH = pillow->getContentSize().height;
    const float angles[4] = {28.3f, -45, -120, 135};
    // Each scrap moves 20 away from the cloth, in the order of k: right, up, left, down.
    const Vec2 falls[4] = {{20, 0}, {0, 20}, {-20, 0}, {0, -20}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        KVTouchableSprite* scissors = tool(Tool::Scissors);
        engine::Node* scrap = clothChild(level2test::kEdgeLines[k].scrapTag);
        const Vec2 scrapAt = scrap->getPosition();
        ontoEdge(Tool::Scissors);
        EXPECT_FLOAT_EQ(scissors->getRotation(), angles[k]);
        // A fifth more than the way to the end. The scissors stop at the end by themselves, so the
        // surplus only makes sure that rounding cannot leave the cut unfinished.
        const Vec2 overshoot = (edgeEnd(k) - world(scissors)) * 1.2f;
        dragBy(scissors, {overshoot});
        EXPECT_EQ(ws->getToolPhase(), 2);
        h.stepSeconds(0.2f);
        EXPECT_EQ(scrap->getPosition(), scrapAt + falls[k]) << "the scrap slides out";
        h.stepSeconds(0.1f);
        EXPECT_EQ(ws->getUpperBlade(), nullptr) << "the blades go 0.3 s after the cut";
        EXPECT_EQ(scissors->getOpacity(), 255);
        EXPECT_EQ(scissors->getScale(), 1.0f);
        h.stepSeconds(0.3f);
        EXPECT_EQ(scissors->getPosition(), ws->getToolHome(Tool::Scissors));
        EXPECT_FLOAT_EQ(scissors->getRotation(), 0) << "turned back on every way home";
        EXPECT_EQ(scrap->getOpacity(), 0);
    }
    EXPECT_TRUE(ws->isToolDone(Tool::Scissors));
    EXPECT_EQ(ws->getToolStepCount(Tool::Scissors), 4);
    EXPECT_EQ(playing(), "ZZ_3_gaoxing");

    // After the cuts getEdgeBar returns the margin strips for edges 0 and 3, which hang on the
    // pillow and not on a base. A bar pointer fetched before the cut must not be used any more, as
    // the chalk lines of these two edges have been removed.
    ProgressTimer* rightStrip = ws->getEdgeBar(0);
    ProgressTimer* bottomStrip = ws->getEdgeBar(3);
    ASSERT_NE(rightStrip, nullptr);
    ASSERT_NE(bottomStrip, nullptr);
    EXPECT_EQ(rightStrip->getParent(), pillow);
    EXPECT_EQ(rightStrip->getPosition(), Vec2(395, clothH - 134.5f));
    EXPECT_TRUE(rightStrip->getSprite()->isShowingFile("zz_tool_sb_5.png"));
    EXPECT_EQ(rightStrip->getMidpoint(), Vec2(1, 1));
    EXPECT_EQ(rightStrip->getPercentage(), 100);
    EXPECT_EQ(bottomStrip->getParent(), pillow);
    EXPECT_EQ(bottomStrip->getPosition(), Vec2(207, clothH - 260.5f));
    EXPECT_TRUE(bottomStrip->getSprite()->isShowingFile("zz_tool_sb_6.png"));
    EXPECT_EQ(bottomStrip->getMidpoint(), Vec2(1, 0));
    EXPECT_EQ(bottomStrip->getPercentage(), 100);
    // The top and left edges get no strip, so their chalk bars are still the ones returned, only
    // invisible.
    EXPECT_EQ(ws->getEdgeBar(1)->getOpacity(), 0);
    EXPECT_EQ(ws->getEdgeBar(2)->getOpacity(), 0);
    EXPECT_EQ(edgeBase(0)->getChildrenCount(), 0u) << "the right chalk line is gone";
    EXPECT_EQ(edgeBase(3)->getChildrenCount(), 0u) << "the bottom chalk line is gone";

    // The fallen right and bottom scraps lie, invisible, exactly over their strips.
    auto* right = dynamic_cast<engine::Sprite*>(clothChild(21));
    // Both scraps have changed their picture, the bottom one from zz_tool_sb_4 to zz_tool_sb_6,
    // and equal boxes fix their place as well as their size.
    auto* bottom = dynamic_cast<engine::Sprite*>(clothChild(24));
    EXPECT_TRUE(right->isShowingFile("zz_tool_sb_5.png"));
    EXPECT_EQ(right->getBoundingBox(), rightStrip->getBoundingBox());
    EXPECT_TRUE(bottom->isShowingFile("zz_tool_sb_6.png"));
    EXPECT_EQ(bottom->getBoundingBox(), bottomStrip->getBoundingBox());
    // The top scrap keeps its first picture, since no strip is left on its edge.
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(clothChild(22))->isShowingFile("zz_tool_sb_2.png"));
}

} // namespace
