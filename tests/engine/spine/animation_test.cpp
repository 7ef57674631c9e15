/*
 * Checks animation playback from the bottom up. A curve table turns the progress between two keys
 * into a blend fraction, a rotate timeline uses that fraction to blend angles, and whole
 * animations loaded from a fixture file then pose a skeleton. The curves are held against an
 * independent solver, and the animation tests reuse one of its known values. Every animation check
 * starts from the setup pose, so cases do not depend on their order.
 */
#include <vector>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/spine/Attachment.h"
#include "engine/spine/CurveTable.h"
#include "engine/spine/RotateTimeline.h"
#include "engine/spine/Skeleton.h"

using namespace engine::spine;

namespace {

TEST(CurveTable, EvaluatesLinearSteppedAndBezierSegments) {
    CurveTable curves;
    curves.resize(5);
    // Segment 0 is left as resize() made it, which is the linear case.
    curves.setStepped(1);
    curves.setBezier(2, 0.25f, 0, 0.75f, 1);
    curves.setBezier(3, 0.42f, 0, 1, 1);
    curves.setBezier(4, 0, 1, 0, 1);
    struct Case { size_t segment; float at, expected; };
    // Bezier values from solving x(u) = at for u to high precision.
    const Case cases[] = {
        {0, 0.3f, 0.3f},      {0, 1, 1},          {1, 0.3f, 0},        {1, 0.999f, 0},
        {2, 0, 0},            {2, 0.25f, 0.18236f}, {2, 0.5f, 0.5f},   {2, 1, 1},
        {3, 0.5f, 0.31536f},  {3, 0.9f, 0.83943f}, {4, 0.3f, 0.96388f}, {2, -1, 0}, {2, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curves.apply(c.segment, c.at), c.expected, 2e-4) << c.segment << " at " << c.at;
}

// y at time x of the Bezier through (0,0), (cx1,cy1), (cx2,cy2), (1,1), by bisection in
// long double: the reference the table must match.
float exactBezier(float x, float cx1, float cy1, float cx2, float cy2) {
    // One coordinate of the curve at parameter u; the end points 0 and 1 are built in. With c1 =
    // 0.25 and c2 = 0.75, u = 0.5 gives 0.09375 + 0.28125 + 0.125 = 0.5.
    auto at = [](long double u, long double c1, long double c2) {
        const long double v = 1 - u;
        return 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u;
    };
    long double lo = 0, hi = 1;
    // Needs cx1 and cx2 within 0..1, where x grows with u, so each halving keeps the solution
    // between lo and hi. 200 rounds are more than long double can resolve.
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        (at(mid, cx1, cx2) < x ? lo : hi) = mid;
    }
    return static_cast<float>(at((lo + hi) / 2, cy1, cy2));
}

TEST(CurveTable, BezierMatchesAnExactSolveOverTheWholeCurve) {
    struct Curve { float cx1, cy1, cx2, cy2; };
    // Flat starts and ends (x = 0 or 1 at a control point) are where a few Newton steps from
    // a straight-line guess fall short.
    const Curve curves[] = {
        {0, 1, 0.5f, 1},  {0, 0.8f, 1, 1}, {0, 0, 1, 1},   {1, 0, 0, 1},
        {0.25f, 0, 0.75f, 1}, {0.9f, -0.5f, 1, 1.5f}, {0, 2, 0.2f, -1},
    };
    // The tiny times test flat starts, where u grows like the square root of x. On the first curve
    // x is about 1.5 * u * u, so x = 1e-6 needs u near 0.0008 and y is already about 0.0024.
    std::vector<float> times = {1e-7f, 1e-6f, 1e-5f, 1e-4f, 1e-3f, 0.003f, 0.01f, 0.02f, 0.5f, 0.97f, 0.999f, 0.99999f};
    for (int i = 0; i <= 200; ++i) times.push_back(static_cast<float>(i) / 200);
    for (const Curve& c : curves) {
        CurveTable table;
        table.resize(2);
        table.setBezier(0, c.cx1, c.cy1, c.cx2, c.cy2);
        for (float t : times)
            EXPECT_NEAR(table.apply(0, t), exactBezier(t, c.cx1, c.cy1, c.cx2, c.cy2), 1e-5)
                << "curve " << c.cx1 << " " << c.cy1 << " " << c.cx2 << " " << c.cy2 << " at " << t;
    }
}

TEST(CurveTable, ControlPointsOutsideTheUnitSquareStayAFunction) {
    CurveTable curves;
    curves.resize(2);
    // The x values -3 and 7 act as 0 and 1. Unclamped, the curve would double back and have
    // several y values for one time.
    curves.setBezier(0, -3, 0.5f, 7, 0.5f);
    float previous = -1;
    // The bound lies slightly above 1 so that rounding in the repeated 0.05 steps cannot drop the
    // last sample.
    for (float t = 0; t <= 1.0001f; t += 0.05f) {
        float v = curves.apply(0, t);
        EXPECT_GE(v, previous - 1e-5f);  // x clamped into 0..1 keeps time monotonic
        previous = v;
    }
}

TEST(RotateTimeline, TakesTheShorterWayRound) {
    // From 170 to -170 is 20 degrees through 180, not 340 back through 0. Halfway is therefore 180
    // and a quarter of the way 175. The two-entry table is left linear.
    RotateTimeline t(0, {0, 1}, {170, -170}, [] { CurveTable c; c.resize(2); return c; }());
    EXPECT_NEAR(t.valueAt(0.5f), 180, 1e-3);
    EXPECT_NEAR(t.valueAt(0.25f), 175, 1e-3);
    EXPECT_NEAR(wrapDegrees(190), -170, 1e-4);
    // -540 is -180 after one full turn, and the lower bound itself is a valid result.
    EXPECT_NEAR(wrapDegrees(-540), -180, 1e-4);
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkeletonJson reader;
        data = reader.readSkeletonDataFile(spine_test::fixture("girl.json"));
        ASSERT_TRUE(data) << reader.getError();
        skeleton = std::make_unique<Skeleton>(data);
    }
    // Resets first, so alpha blends from the setup pose and one call leaves nothing behind for the
    // next. The time is not looped, so past the end the last keys hold.
    void pose(const char* animation, float time, float alpha = 1) {
        skeleton->setToSetupPose();
        data->findAnimation(animation)->apply(*skeleton, time, false, alpha);
    }
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(AnimationTest, BoneKeysWithCurves) {
    Bone* body = skeleton->findBone("body");
    struct Case { float time, rotation, x, y; };
    // Rotation eases with the symmetric curve; translation holds from 0.5 (stepped).
    const Case cases[] = {
        {0, 0, 0, 50}, {0.25f, 40 * 0.18236f, 5, 48}, {0.5f, 20, 10, 46}, {0.75f, 40 * 0.81764f, 10, 46},
        {1, 40, 20, 50}, {3, 40, 20, 50},
    };
    for (const Case& c : cases) {
        pose("walk", c.time);
        EXPECT_NEAR(body->getRotation(), c.rotation, 1e-2) << c.time;
        EXPECT_NEAR(body->getX(), c.x, 1e-4) << c.time;
        EXPECT_NEAR(body->getY(), c.y, 1e-4) << c.time;
    }
    // Half strength goes half the way from the current pose.
    pose("walk", 1, 0.5f);
    // The setup pose has rotation 0 and x 0, so half of 40 and half of 20 remain.
    EXPECT_NEAR(body->getRotation(), 20, 1e-3);
    EXPECT_NEAR(body->getX(), 10, 1e-4);
}

TEST_F(AnimationTest, ScaleMultipliesAndShearAddsToTheSetupPose) {
    pose("grow", 1);
    Bone* hand = skeleton->findBone("hand");
    EXPECT_NEAR(hand->getScaleX(), 4, 1e-5);   // setup 2 times key 2
    EXPECT_NEAR(hand->getScaleY(), 0.5f, 1e-5);
    EXPECT_NEAR(hand->getShearX(), 30, 1e-5);
    EXPECT_NEAR(hand->getShearY(), -20, 1e-5); // setup 10 plus key -30
}

TEST_F(AnimationTest, AttachmentColourAndDrawOrderKeys) {
    auto shown = [&](const char* slot) {
        // A slot may have no attachment, which is shown as "-".
        const Attachment* a = skeleton->findSlot(slot)->getAttachment();
        return a ? a->getName() : std::string("-");
    };
    auto orderOf = [&] {
        std::string order;
        for (const Slot* s : skeleton->getDrawOrder()) order += s->getData().name + " ";
        return order;
    };
    ASSERT_TRUE(skeleton->setSkin("red"));
    struct Case { float time; const char* hat; const char* order; float alpha; };
    // Alpha falls evenly as 1 - 1.25 * time, for instance 0.2625 at 0.59. Attachments and draw
    // order do not blend: the hat is still there at 0.59 and gone at 0.6, and the body moves
    // behind the head in the list at 0.4 and back by 0.8.
    const Case cases[] = {
        {0.1f, "-", "body cape head hat hitbox ", 0.875f},
        {0.2f, "hat", "body cape head hat hitbox ", 0.75f},
        {0.4f, "hat", "cape head body hat hitbox ", 0.5f},
        {0.59f, "hat", "cape head body hat hitbox ", 0.2625f},
        {0.6f, "-", "cape head body hat hitbox ", 0.25f},
        {0.8f, "-", "body cape head hat hitbox ", 0},
    };
    for (const Case& c : cases) {
        pose("wave", c.time);
        EXPECT_EQ(shown("hat"), c.hat) << c.time;
        EXPECT_EQ(orderOf(), c.order) << c.time;
        EXPECT_NEAR(skeleton->findSlot("head")->getColor().a, c.alpha, 1e-4) << c.time;
    }
}

} // namespace
