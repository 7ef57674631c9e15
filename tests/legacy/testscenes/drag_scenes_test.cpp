// The drag-driven skeleton scenes: the knob scrubbing "run" to its ends and back, the crank
// turning it counter-clockwise only, and the signed angle that stays right past 90 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/TrackEntry.h"
#include "engine/testing/Harness.h"
#include "legacy/testscenes/SpineTestD.h"
#include "legacy/testscenes/SpineTestE.h"
#include "tests/legacy/testscenes/SceneTestKit.h"
#include "ui/KVTouchableSprite.h"

namespace {

using legacytest::GameScaleHarness;
using legacytest::onScreen;

constexpr float kCrankRadius = 150;  // the handle's circle

// Returns -1 when nothing plays on track 0. A check for time 0 therefore also shows that an
// animation is set and waiting at its start.
float runTime(engine::spine::SkeletonAnimation* skeleton) {
    const engine::spine::TrackEntry* entry = skeleton->getCurrent(0);
    return entry ? entry->getTrackTime() : -1;
}

TEST(SpineTestDScene, TheKnobScrubsRunToTheRightEndAndBackAndNeverLeavesItsRow) {
    GameScaleHarness h;
    h.runWithScene(SpineTestD::createScene());
    h.step();
    auto* scene = onScreen<SpineTestD>();
    ASSERT_NE(scene, nullptr);
    KVTouchableSprite* knob = scene->getKnob();
    ASSERT_NE(knob, nullptr);
    // The knob's position is its centre, so its travel runs from half its width to 640 minus half
    // its width, which keeps the whole picture on a screen 640 wide.
    const float half = knob->getContentSize().width / 2;
    EXPECT_EQ(knob->getPosition(), engine::Vec2(half, 100)) << "the left end";
    EXPECT_FLOAT_EQ(runTime(scene->getSkeleton()), 0) << "only the drag moves the animation";
    h.step(30);
    EXPECT_FLOAT_EQ(runTime(scene->getSkeleton()), 0);

    // The knob is touched without being moved, so the progress is logged but neither the knob nor
    // the animation may advance.
    h.tap({half, 100});
    EXPECT_TRUE(h.logContains(">>>: 0.000000")) << "a touch without a move logs the progress";
    EXPECT_FLOAT_EQ(runTime(scene->getSkeleton()), 0);

    // The finger also climbs from 100 to 160 here, and later sinks to 40, to show that only its
    // horizontal movement counts.
    h.drag({half, 100}, {320, 160}, 6);
    EXPECT_FLOAT_EQ(knob->getPositionY(), 100);
    const float halfway = knob->getPositionX();
    h.drag({halfway, 100}, {halfway - 100, 100}, 4);
    EXPECT_FLOAT_EQ(knob->getPositionX(), halfway) << "left before the right end: refused";
    EXPECT_EQ(scene->getDirection(), 0);

    // The finger goes past the edge so that the knob has to be stopped at its limit. Reaching the
    // right end changes the direction from 0 to 1, and from then on only movement to the left is
    // accepted.
    h.drag({halfway, 100}, {700, 40}, 6);
    EXPECT_FLOAT_EQ(knob->getPositionX(), 640 - half) << "stopped at the right end";
    EXPECT_FLOAT_EQ(knob->getPositionY(), 100);
    EXPECT_FLOAT_EQ(scene->getProgress(), 1);
    EXPECT_EQ(scene->getDirection(), 1);
    EXPECT_NEAR(runTime(scene->getSkeleton()), 0.5f, 1e-4) << "a full sweep is half a second";

    h.drag({640 - half, 100}, {700, 100}, 3);
    EXPECT_FLOAT_EQ(knob->getPositionX(), 640 - half) << "right is refused until the left end";
    // The way back is also overshot, down to x = -80. The animation time is not rewound by it: it
    // grows from 0.5 to 1.0 s while the knob returns to the left end, where the direction becomes
    // 0 again.
    h.drag({640 - half, 100}, {-80, 100}, 8);
    EXPECT_FLOAT_EQ(knob->getPositionX(), half);
    EXPECT_EQ(scene->getDirection(), 0);
    EXPECT_NEAR(runTime(scene->getSkeleton()), 1.0f, 1e-4) << "the sweep back adds another half second";
}

TEST(SpineTestEAngle, TheSignedAngleIsRightOnBothSidesOfNinetyDegrees) {
    const struct {
        float degrees;
    } cases[] = {{10}, {45}, {89}, {90}, {91}, {135}, {179}, {-30}, {-90}, {-120}};
    // The first vector lies along the x axis, so the expected signed angle is simply the direction
    // of the second one. Counter-clockwise is positive.
    const engine::Vec2 from(150, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float r = c.degrees * float(M_PI) / 180;
        const engine::Vec2 to(std::cos(r) * 150, std::sin(r) * 150);
        EXPECT_NEAR(SpineTestE::signedAngle(from, to), r, 1e-4);
    }
    EXPECT_EQ(SpineTestE::signedAngle(from, from), 0);
    // A zero vector has no direction, and the function must answer 0 for it and not an undefined
    // value.
    EXPECT_EQ(SpineTestE::signedAngle(from, engine::Vec2::ZERO), 0) << "no direction: no angle";
}

class SpineTestEScene : public ::testing::Test {
protected:
    SpineTestEScene() {
        h.runWithScene(SpineTestE::createScene());
        h.step();
        scene = onScreen<SpineTestE>();
    }
    // Degrees count counter-clockwise from the right, so 90 is the top of the circle, where the
    // handle starts.
    engine::Vec2 onCircle(float degrees) const {
        const float r = degrees * float(M_PI) / 180;
        return scene->getCentre() + engine::Vec2(std::cos(r), std::sin(r)) * kCrankRadius;
    }
    // Checks the distance from the centre and not the angle, because the handle may lag behind the
    // finger but must not leave its circle.
    void expectOnCircle() const {
        const engine::Vec2 d = scene->getHandle()->getPosition() - scene->getCentre();
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), kCrankRadius, 1e-2);
    }
    GameScaleHarness h;
    SpineTestE* scene = nullptr;
};

TEST_F(SpineTestEScene, AFullCounterClockwiseTurnAdvancesRunByTwoPiTenthsOfASecond) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getHandle()->getPosition(), onCircle(90)) << "the top of its circle";
    // Twelve drags of 30 degrees make the full turn. The animation moves 0.1 s for each radian, so
    // 2 pi radians give about 0.63 s. The tolerance of 0.03 s below equals 0.3 radian, or about 17
    // degrees of lag.
    for (int step = 0; step < 12; ++step) {
        h.drag(onCircle(90 + 30.0f * step), onCircle(120 + 30.0f * step), 3);
        expectOnCircle();
    }
    // Each drag runs along a chord, so the handle, put back on the circle after every move, lags
    // the finger a little: about 0.63 s.
    EXPECT_NEAR(runTime(scene->getSkeleton()), 2 * M_PI * 0.1, 0.03);
    const engine::Vec2 d = scene->getHandle()->getPosition() - onCircle(90);
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), 25) << "about back at the top";
}

TEST_F(SpineTestEScene, AQuarterTurnInOneMoveCountsAsAQuarterTurn) {
    h.touchDown(onCircle(90));
    h.touchMove(onCircle(180));  // a 90-degree move: the one-argument arc tangent divides by zero
    h.touchUp(onCircle(180));
    EXPECT_EQ(scene->getHandle()->getPosition(), onCircle(180));
    // With a single move there is no lag to add up, so the tolerance can be tight: pi/2 radians at
    // 0.1 s each is about 0.157 s. The time is a running total, and after the next 120 degrees it
    // must be about 0.367 s.
    EXPECT_NEAR(runTime(scene->getSkeleton()), M_PI / 2 * 0.1, 1e-3);
    h.touchDown(onCircle(180));
    h.touchMove(onCircle(300));  // 120 degrees: the one-argument form would call it -60
    h.touchUp(onCircle(300));
    EXPECT_NEAR(runTime(scene->getSkeleton()), (M_PI / 2 + 2 * M_PI / 3) * 0.1, 1e-3);
}

TEST_F(SpineTestEScene, AClockwiseTurnLeavesTheHandleAtItsLastAcceptedPoint) {
    // The finger goes 30 degrees clockwise, in several moves. All of them must be refused, leaving
    // both the handle and the animation time where they were.
    h.drag(onCircle(90), onCircle(60), 4);
    EXPECT_EQ(scene->getHandle()->getPosition(), onCircle(90));
    EXPECT_FLOAT_EQ(runTime(scene->getSkeleton()), 0);
    // Held 30 to the right of its centre, the handle goes counter-clockwise about the centre
    // (90 to about 206 degrees) while the finger turns clockwise (about 79 to -45): refused.
    const engine::Vec2 grip = onCircle(90) + engine::Vec2(30, 0);
    h.touchDown(grip);
    // Seen from the centre, the finger goes from (30, 150) to (10, -10), while the handle moved by
    // the same amount would go from (0, 150) to (-20, -10). The two turn in opposite directions,
    // so this move shows that the finger's angle decides and not the handle's.
    h.touchMove(grip + engine::Vec2(-20, -160));
    h.touchUp(grip + engine::Vec2(-20, -160));
    EXPECT_EQ(scene->getHandle()->getPosition(), onCircle(90));
    EXPECT_FLOAT_EQ(runTime(scene->getSkeleton()), 0);
}

} // namespace
