// Tray page 2: the pins planted where their arrows blink, the needle sewing three seams by
// itself (a tenth a tick, the margin strips shrinking behind it), the open pillow case, the
// three cottons and the three closing strokes of the second needle.
#include <algorithm>
#include <vector>

#include "engine/scene/Layer.h"
#include "tests/story/level2/Level2TestKit.h"
#include "ui/UI_CheerfulBalloon.h"

using engine::ProgressTimer;
using engine::Vec2;
using level2test::Tool;

namespace {

// Works through the second tray page with real drags: four pins, three seams, three cottons and
// three closing strokes. Each test plays forward to its tool, checks the hint shown on touch, does
// the work, and checks what it left on the pillow and when the tool can be used again. The pillow
// sprite carries the state between stages, as pins, seams and strips are its children and its
// picture changes as the work goes on. Those children are removed when the third seam ends, so
// pointers to them must not be used after that tick.
class SewingTest : public level2test::WorkshopTest {
protected:
    // Turns a seam index from 0 to 2 into the cloth child with that seam's tag. The bases are laid
    // out once the pins are done and gone after the third seam, so ask for one only in between.
    engine::Node* seamBase(int k) const { return clothChild(level2test::kSeamTags[k]); }
};

TEST_F(SewingTest, EachPinIsPlantedWhereItsArrowBlinks) {
    open();
    playUntil(Tool::Pins);
    KVTouchableSprite* pins = tool(Tool::Pins);
    engine::Sprite* pillow = ws->getPillowSprite();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // This touch is there to look at the hint and is lifted in place; setPin() below does the
        // work with a touch of its own.
        h.touchDown(h.worldCenter(pins));
        LQT_PromptSp* arrow = ws->getPromptSprite();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->isShowingFile("common/ui_jt.png"));
        EXPECT_EQ(arrow->getAnchorPoint(), Vec2::ZERO);
        EXPECT_EQ(world(arrow), world(pillow, level2test::kPinPoints[n - 1]));
        // The marker stays hidden for the pins but still holds the target's place.
        EXPECT_EQ(markerWorld(), world(arrow));
        EXPECT_FALSE(ws->getTargetMarker()->isVisible());
        // The pin tool can be seen while it is held and is back at opacity 0 once the pin is
        // planted.
        EXPECT_EQ(pins->getOpacity(), 255);
        h.touchUp(h.worldCenter(pins));
        h.stepSeconds(0.3f);

        const Vec2 target = world(pillow, level2test::kPinPoints[n - 1]);
        setPin();
        // The planted pins are children of their own with tags 51 to 54, while the tool goes back
        // to the tray for the next one.
        engine::Node* pin = clothChild(50 + n);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->getLocalZOrder(), 4);
        EXPECT_EQ(pin->getAnchorPoint(), pins->getAnchorPoint());
        EXPECT_NEAR(world(pin).x, target.x, 1e-3);
        EXPECT_NEAR(world(pin).y, target.y, 1e-3);
        EXPECT_EQ(ws->getPromptSprite(), nullptr);
        EXPECT_EQ(pins->getPosition(), ws->getToolHome(Tool::Pins));
        EXPECT_EQ(pins->getOpacity(), 0);
        EXPECT_EQ(pins->isTouchEnabled(), n < 4);
    }
    EXPECT_TRUE(ws->isToolDone(Tool::Pins));
    EXPECT_EQ(playing(), "ZZ_2_xiao");
    EXPECT_TRUE(tool(Tool::Needle)->isTouchEnabled());
    // The seams are laid out, empty, in the order top, bottom, right.
    std::vector<int> tags;
    // Collected in child order, so the comparison below checks the order of the seams as well as
    // their presence.
    for (engine::Node* kid : ws->getPillowSprite()->childrenInOrder())
        if (kid->getTag() >= 101 && kid->getTag() <= 103) tags.push_back(kid->getTag());
    EXPECT_EQ(tags, (std::vector<int>{102, 103, 101}));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(ws->getSeamBar(k), nullptr);
        EXPECT_EQ(ws->getSeamBar(k)->getParent(), seamBase(k));
        EXPECT_EQ(ws->getSeamBar(k)->getPercentage(), 0);
        EXPECT_EQ(seamBase(k)->getPosition(), level2test::kSeamBasePositions[k]);
        EXPECT_EQ(seamBase(k)->getOpacity(), 0);
    }
}

// Follows each seam tick by tick. Every tick adds 10 to the seam's bar, so ten ticks, about 30
// frames apart, fill it; the needle and the margin strip are checked at each tick.
TEST_F(SewingTest, TheSeamsRiseATenthATickAndTheStripsShrinkBehindTheNeedle) {
    open();
    playUntil(Tool::Needle);
    KVTouchableSprite* needle = tool(Tool::Needle);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        engine::Node* base = seamBase(k);
        const engine::Size s = base->getContentSize();
        const Vec2 firstStitch = world(base, level2test::stitchAt(k, 0, s));
        // Dropped onto the first stitch point, lifted by 50, then the first tick at once.
        const Vec2 grab = h.worldCenter(needle);
        h.touchDown(grab);
        EXPECT_TRUE(ws->getTargetMarker()->isVisible());
        EXPECT_EQ(markerWorld(), firstStitch);
        h.touchMove(grab + (markerWorld() - world(needle)));
        h.touchUp(grab + (markerWorld() - world(needle)));
        EXPECT_FALSE(ws->getTargetMarker()->isVisible());
        ProgressTimer* seam = ws->getSeamBar(k);
        ASSERT_NE(seam, nullptr);
        // Seam 0 uses up strip 0 and seam 2 uses up strip 3. Seam 1 has no strip to follow, and
        // the null skips the check.
        ProgressTimer* strip = k == 0 ? ws->getEdgeBar(0) : (k == 2 ? ws->getEdgeBar(3) : nullptr);
        // The stitches and the strip's frame in world space, taken now: the last tick of the last
        // seam clears the cloth.
        std::vector<Vec2> stitches;
        for (int t = 0; t < 10; ++t) stitches.push_back(world(base, level2test::stitchAt(k, t, s)));
        engine::Node* frame = clothChild(k == 0 ? 21 : 24);
        const engine::Size f = frame->getContentSize();
        const bool last = k == 2;
        // Set at tick 1 before it is first read, as the spacing is checked from tick 2 on.
        unsigned previous = 0;
        for (int t = 1; t <= 10; ++t) {
            SCOPED_TRACE(t);
            // The last tick removes the seam's bar along with the cloth's other children, so the
            // wait reads the workshop's step count and leaves the seam pointer alone.
            if (last && t == 10) {
                ASSERT_TRUE(h.stepUntil([&] { return ws->getToolStepCount(Tool::Needle) == 3; }, 40));
            } else {
                // The limit of 40 frames leaves some room over the 30 a tick takes, yet a missed
                // tick still fails.
                ASSERT_TRUE(h.stepUntil([&] { return seam->getPercentage() >= 10.0f * t; }, 40));
                EXPECT_EQ(seam->getPercentage(), 10.0f * t);
            }
            if (t > 1) {
                EXPECT_NEAR(static_cast<double>(h.frames() - previous), 30, 1) << "a tick every 0.5 s";
            }
            previous = h.frames();
            // The tick count falls back to 0 at the tenth tick, ready for the next seam.
            EXPECT_EQ(ws->getSewingTicks(), t == 10 ? 0 : t);
            // Each tick starts 50 above the stitch the previous one went to (the first: above
            // the marker), and the needle leads the bar by one stitch.
            EXPECT_NEAR(world(needle).x, stitches[t - 1].x, 1e-3);
            // At tick 3, for example, the bar shows 30 and the needle stands 50 above stitches[2],
            // the third stitch.
            EXPECT_NEAR(world(needle).y, stitches[t - 1].y + 50, 1e-3);
            if (strip && !(last && t == 10)) {
                // The strip keeps what lies beyond that stitch.
                const Vec2 p = frame->convertToNodeSpace(stitches[t - 1]);
                // Seam 0 eats its strip along the height, seam 2 along the width. With a frame 200
                // high and the stitch at p.y = 50, 100 * (200 - 50) / 200 leaves 75.
                const float beyond = k == 0 ? 100 * (f.height - p.y) / f.height : 100 * (f.width - p.x) / f.width;
                // Clamped because a stitch may lie outside the frame, where the sum would leave 0
                // to 100; the tenth tick empties the strip wherever its stitch lies.
                EXPECT_NEAR(strip->getPercentage(), t == 10 ? 0 : std::clamp(beyond, 0.0f, 100.0f), 0.01f);
            }
        }
        EXPECT_EQ(ws->getToolStepCount(Tool::Needle), k + 1);
        EXPECT_FALSE(needle->isTouchEnabled());
        h.stepSeconds(0.35f);
        EXPECT_EQ(needle->getPosition(), ws->getToolHome(Tool::Needle));
        EXPECT_EQ(needle->isTouchEnabled(), k < 2);
    }
}

TEST_F(SewingTest, AfterTheThirdSeamTheClothIsAnOpenPillowCase) {
    open();
    playUntil(Tool::Cotton);
    engine::Sprite* pillow = ws->getPillowSprite();
    EXPECT_TRUE(ws->isToolDone(Tool::Needle));
    EXPECT_TRUE(pillow->isShowingFile("zz_tool_mb_2.png"));
    ASSERT_EQ(pillow->getChildrenCount(), 1u) << "pins, seams, strips, scraps and creases are gone";
    auto* back = dynamic_cast<engine::Sprite*>(pillow->childrenInOrder().front());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isShowingFile("zz_tool_mb_1.png"));
    EXPECT_EQ(back->getLocalZOrder(), -2);
    EXPECT_EQ(back->getPosition(), Vec2(pillow->getContentSize().width / 2, pillow->getContentSize().height / 2));
    // The workshop must let go of its bars when it clears the cloth, or these getters would hand
    // out pointers to removed nodes.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ws->getEdgeBar(k), nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ws->getSeamBar(k), nullptr);
    EXPECT_TRUE(tool(Tool::Cotton)->isTouchEnabled());
}

TEST_F(SewingTest, ThreeCottonsSlideIntoThePillowWhichSwellsAndIsFull) {
    open();
    playUntil(Tool::Cotton);
    KVTouchableSprite* cotton = tool(Tool::Cotton);
    engine::Sprite* pillow = ws->getPillowSprite();
    const char* pictures[3] = {"zz_tool_mb_3.png", "zz_tool_mb_4.png", "zz_tool_fz_1.png"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        h.touchDown(h.worldCenter(cotton));
        LQT_PromptSp* finger = ws->getPromptSprite();
        ASSERT_NE(finger, nullptr);
        const engine::Size size = cotton->getContentSize();
        EXPECT_EQ(world(finger), world(cotton, Vec2(size.width / 2, size.height)));
        EXPECT_EQ(markerWorld(), world(pillow, Vec2(54, 168)));
        EXPECT_FALSE(ws->getTargetMarker()->isVisible());
        const Vec2 grab = h.worldCenter(cotton);
        h.touchMove(grab + (markerWorld() - world(cotton)));
        // The finger lifts back where it took hold, not at the pillow: the move has already made
        // the hit, so the place of the release no longer counts.
        h.touchUp(grab);
        EXPECT_EQ(ws->getPromptSprite(), nullptr);
        // The cotton tool itself becomes a child of the pillow. Its order of -1 puts it over the
        // back at -2, and a negative order draws it before the pillow's own picture.
        ASSERT_TRUE(h.stepUntil([&] { return cotton->getParent() == pillow; }, 30));
        EXPECT_EQ(cotton->getLocalZOrder(), -1) << "between the pillow's back and its front";
        const Vec2 in = world(cotton);
        h.step(12);
        // Twelve frames are 0.2 s, in which it slides 100 to the right; the tolerance of 1 allows
        // for the frame in which the change of parent was noticed.
        EXPECT_NEAR(world(cotton).x, in.x + 100, 1.0f);
        // The same sprite serves for all three cottons, so it has to return to the tool layer, at
        // order 3 and unseen, before it can be dragged again.
        ASSERT_TRUE(h.stepUntil([&] { return cotton->getParent() == ws->getToolLayer(); }, 5));
        EXPECT_EQ(cotton->getLocalZOrder(), 3);
        EXPECT_EQ(cotton->getOpacity(), 0);
        // The third picture, zz_tool_fz_1.png, is the one the second needle starts from.
        EXPECT_TRUE(pillow->isShowingFile(pictures[n - 1]));
        h.stepSeconds(0.25f);
        EXPECT_EQ(cotton->getPosition(), ws->getToolHome(Tool::Cotton));
        EXPECT_EQ(cotton->isTouchEnabled(), n < 3);
    }
    EXPECT_TRUE(ws->isToolDone(Tool::Cotton));
    EXPECT_EQ(ws->getToolStepCount(Tool::Cotton), 3);
    EXPECT_EQ(pillow->getChildrenCount(), 0u);
    EXPECT_EQ(playing(), "ZZ_3_gaoxing");
    EXPECT_TRUE(tool(Tool::SecondNeedle)->isTouchEnabled());
}

TEST_F(SewingTest, ThreeStrokesOfTheSecondNeedleCloseThePillow) {
    open();
    playUntil(Tool::SecondNeedle);
    KVTouchableSprite* needle = tool(Tool::SecondNeedle);
    engine::Sprite* pillow = ws->getPillowSprite();
    const Vec2 points[3] = {{42, 118}, {68, 186}, {79, 258}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        h.touchDown(h.worldCenter(needle));
        EXPECT_TRUE(ws->getTargetMarker()->isVisible());
        EXPECT_EQ(markerWorld(), world(pillow, points[n - 1]));
        const Vec2 grab = h.worldCenter(needle);
        h.touchMove(grab + (markerWorld() - world(needle)));
        h.touchUp(grab);
        EXPECT_FALSE(ws->getTargetMarker()->isVisible());
        h.stepSeconds(0.6f);
        // Stroke n shows picture n + 1: the first gives zz_tool_fz_2.png, the third
        // zz_tool_fz_4.png.
        EXPECT_TRUE(pillow->isShowingFile(engine::format("zz_tool_fz_%d.png", n + 1)));
        EXPECT_EQ(ws->isToolDone(Tool::SecondNeedle), n == 3);
        if (n == 3) {
            EXPECT_EQ(playing(), "ZZ_2_xiao");
        }
        h.stepSeconds(0.35f);
        EXPECT_EQ(needle->getPosition(), ws->getToolHome(Tool::SecondNeedle));
        EXPECT_FALSE(needle->isTouchEnabled()) << "it rests 1.5 s on the tray";
        // Counted from the release, the needle is home by 0.95 s, still locked at 2.35 s and free
        // at 2.5 s, unless that was the third stroke.
        h.stepSeconds(1.4f);
        EXPECT_FALSE(needle->isTouchEnabled());
        h.stepSeconds(0.15f);
        EXPECT_EQ(needle->isTouchEnabled(), n < 3);
    }
    EXPECT_NE(h.findFirst<UI_CheerfulBalloon>(ws->getTopLayer()), nullptr);
    EXPECT_EQ(h.findFirst<UI_CheerfulBalloon>(ws->getTopLayer())->getLocalZOrder(), 160);
}

} // namespace
