// The girls' attack cycle: when each girl steps in, can be hit, throws and comes back; the
// pillows' order, flight and scoring; the hit test; and what the result freezes.
//
// Frames are the fight's own (1: the frame it came on screen), at 1/60 s. Without the
// tutorial girl 1 steps in at once (0.1 s, on stage at frame 8), appears for 1.5 s at time
// scale 1.5 and throws at frame 63; girl 2 steps in 0.8 s after the start (frame 49), girl 3
// 1.6 s after it (frame 97). A step-out draws r for the pause; a launch draws k for the spin.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ProgressTimer.h"
#include "tests/story/level3/PillowFightTestKit.h"

using engine::Vec2;

namespace {

constexpr float W = 640, H = 960;
constexpr uint32_t kMaxDraw = 0x7fffffffu;
constexpr uint32_t kHalfDraw = 1u << 30;  // r = 0.5

class GirlsCycleTest : public level3test::PillowFightTest {
protected:
    bool scheduled(const std::string& key) const {
        return h.director()->getScheduler()->isScheduled(key, fight());
    }
    // The random source seeded afresh, its next `count` draws all giving `draw`.
    static void scriptDraws(uint32_t draw, int count = 40) {
        engine::Random::instance().seed(1);
        for (int i = 0; i < count; ++i) engine::Random::instance().script({draw});
    }
    // The fight frame at which girl n next reaches `state`; 0 when she does not within 600.
    unsigned nextFrameIn(int n, const std::string& state) {
        for (int i = 0; i < 600; ++i) {
            if (stateOf(n) == state) return fightFrame();
            h.step();
        }
        return 0;
    }
    engine::Sprite* pillowOf(int n) const {
        auto all = h.findSpritesByFile("zhentou_" + std::to_string(n) + ".png");
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(GirlsCycleTest, TheRandomFractionIsTheIntegerOverTwoToTheThirtyOne) {
    struct Case {
        uint32_t draw;
        double r;
    };
    const Case cases[] = {
        {0, 0.0}, {kHalfDraw, 0.5}, {3u << 29, 0.75}, {kMaxDraw, 2147483647.0 / 2147483648.0},
        {0xffffffffu, 2147483647.0 / 2147483648.0},  // the C library's integer has 31 bits
    };
    for (const Case& c : cases) {
        engine::Random::instance().script({c.draw});
        EXPECT_EQ(LQT_PillowFightScene::randomFraction(), c.r) << c.draw;
    }
    engine::Random::instance().script({kMaxDraw});
    EXPECT_LT(LQT_PillowFightScene::randomFraction(), 1.0);
}

// (seed, scripted draw, frame) -> what each girl does and the z-orders of the pillows in the
// air. The seed changes nothing while the draws are scripted; r = 0 brings the girls back
// after 1.8, 1.2 and 0.8 s, r = 0.5 half a second later.
TEST_F(GirlsCycleTest, EachGirlsCycleFollowsHerConstantsAndTheScriptedDraws) {
    struct Row {
        unsigned frame;
        const char* girl1;
        const char* girl2;
        const char* girl3;
        std::vector<int> pillowZ;  // of the pillows in the air, drawn last on top
    };
    struct Run {
        uint64_t seed;
        uint32_t draw;
        std::vector<Row> rows;
    };
    const std::vector<Row> start = {
        {1, "stepping in", "off stage", "off stage", {}},
        {7, "stepping in", "off stage", "off stage", {}},
        {8, "appearing", "off stage", "off stage", {}},
        {48, "appearing", "off stage", "off stage", {}},
        {49, "appearing", "stepping in", "off stage", {}},
        {56, "appearing", "appearing", "off stage", {}},
        {62, "appearing", "appearing", "off stage", {}},
        {63, "throwing", "appearing", "off stage", {}},
        {82, "throwing", "appearing", "off stage", {}},
        {83, "throwing", "appearing", "off stage", {1000}},  // 1/3 s into her throw
        {96, "throwing", "throwing", "off stage", {1000}},
        {97, "throwing", "throwing", "stepping in", {1000}},
        {102, "stepping out", "throwing", "stepping in", {1000}},  // her pillow's 0.3 s flight ends
        {104, "stepping out", "throwing", "appearing", {1000}},
        {108, "off stage", "throwing", "appearing", {}},
        {111, "off stage", "throwing", "appearing", {999}},
        {134, "off stage", "throwing", "appearing", {999}},
        {135, "off stage", "throwing", "throwing", {999}},
        {136, "off stage", "stepping out", "throwing", {999}},
        {148, "off stage", "off stage", "throwing", {998}},
        {185, "off stage", "off stage", "stepping out", {998}},
        {191, "off stage", "off stage", "off stage", {}},
    };
    auto withReturns = [&](std::vector<Row> rows, unsigned back1, unsigned back2, unsigned back3) {
        rows.push_back({back2 - 1, "off stage", "off stage", "off stage", {}});
        rows.push_back({back2, "off stage", "stepping in", "off stage", {}});
        rows.push_back({back1, "stepping in", "stepping in", "off stage", {}});
        rows.push_back({back3 - 1, "appearing", "appearing", "off stage", {}});
        rows.push_back({back3, "appearing", "appearing", "stepping in", {}});
        return rows;
    };
    // Steps out at 102, 136 and 185: back 108, 72 and 48 frames later with r = 0, 30 more with 0.5.
    const std::vector<Run> runs = {
        {1, 0, withReturns(start, 210, 208, 233)},
        {99, 0, withReturns(start, 210, 208, 233)},
        {1, kHalfDraw, withReturns(start, 240, 238, 263)},
    };
    for (const Run& run : runs) {
        engine::Random::instance().seed(run.seed);
        scriptDraws(run.draw);
        LQT_PillowFightScene* f = startFight(true);
        for (const Row& row : run.rows) {
            SCOPED_TRACE("seed " + std::to_string(run.seed) + ", draw " + std::to_string(run.draw) + ", frame " +
                         std::to_string(row.frame));
            stepToFightFrame(row.frame);
            EXPECT_EQ(stateOf(1), row.girl1);
            EXPECT_EQ(stateOf(2), row.girl2);
            EXPECT_EQ(stateOf(3), row.girl3);
            std::vector<int> z;
            for (engine::Node* child : f->getBarLayer()->getChildren())
                if (dynamic_cast<engine::Sprite*>(child) && child->getLocalZOrder() >= 100) z.push_back(child->getLocalZOrder());
            EXPECT_EQ(z, row.pillowZ);
        }
    }
}

// Hittable from the end of her 0.1 s step-in until her throw starts, the frame after her
// appearance completes; the window is girl 3's (time scale 2.5) that is the shortest. A touch
// in a frame's input sees the girl as the frame before left her.
TEST_F(GirlsCycleTest, AGirlCanBeHitFromTheEndOfHerStepInUntilHerThrowStarts) {
    struct Case {
        int girl;
        unsigned touchAfterFrame;
        bool hit;
    };
    const Case cases[] = {
        {1, 7, false}, {1, 8, true},   {1, 62, true},   {1, 63, false},   // throwing
        {2, 48, false}, {2, 55, false}, {2, 56, true},  {2, 95, true},  {2, 96, false},
        {3, 103, false}, {3, 104, true}, {3, 134, true}, {3, 135, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("girl " + std::to_string(c.girl) + ", touch after frame " + std::to_string(c.touchAfterFrame));
        LQT_PillowFightScene* f = startFight(true);
        stepToFightFrame(c.touchAfterFrame);
        const Vec2 at = girlPoint(c.girl);
        h.touchDown(at);
        h.touchUp(at);
        EXPECT_EQ(stateOf(c.girl) == "hit", c.hit) << stateOf(c.girl);
        if (!c.hit) continue;
        // The hit scores once her hit animation completes, and she leaves without throwing.
        EXPECT_FALSE(scheduled(LQT_PillowFightScene::throwKey(c.girl)));
        ASSERT_EQ(nextFrameIn(c.girl, "stepping out") > 0, true);
        EXPECT_EQ(f->getPlayerBar()->getPercentage(), 5);
        EXPECT_FALSE(f->isThrowing(c.girl));
        EXPECT_EQ(pillowOf(c.girl), nullptr);
    }
}

// The last frame of the window: her appearance has completed and her throw is scheduled for
// this frame's timers, after the touch. The hit cancels the throw, so it still scores.
TEST_F(GirlsCycleTest, AHitInTheFrameBeforeHerThrowStillScores) {
    LQT_PillowFightScene* f = startFight(true);
    ASSERT_TRUE(h.stepUntil([&] { return scheduled("G3_ThrowOut"); }, 300));
    EXPECT_EQ(stateOf(3), "appearing");
    h.touchDown(girlPoint(3));
    EXPECT_EQ(stateOf(3), "hit");
    EXPECT_FALSE(scheduled("G3_ThrowOut"));
    h.touchUp(girlPoint(3));
    ASSERT_TRUE(h.stepUntil([&] { return stateOf(3) == "off stage"; }, 60));
    EXPECT_EQ(f->getPlayerBar()->getPercentage(), 5);
    EXPECT_EQ(pillowOf(3), nullptr);
}

TEST_F(GirlsCycleTest, TapsOnAGirlWhoIsNotAppearingDoNothingToHer) {
    LQT_PillowFightScene* f = startFight(true);
    // Off stage (girl 3), throwing (girl 1), stepping in (girl 3), stepping out (girl 2), hit.
    stepToFightFrame(90);
    ASSERT_EQ(stateOf(3), "off stage");
    h.tap(Vec2(170, 583));
    ASSERT_EQ(stateOf(1), "throwing");
    h.tap(girlPoint(1));
    EXPECT_EQ(stateOf(1), "throwing");
    stepToFightFrame(98);
    ASSERT_EQ(stateOf(3), "stepping in");
    h.tap(girlPoint(3));
    EXPECT_EQ(stateOf(3), "stepping in");
    ASSERT_TRUE(h.stepUntil([&] { return stateOf(2) == "stepping out"; }, 120));
    h.tap(girlPoint(2));
    EXPECT_NE(stateOf(2), "hit");
    // Hit once, a second tap during her hit animation is no second hit.
    // Her pause off stage is 0.8 s plus r (under 1 s), then her step-in.
    ASSERT_TRUE(h.stepUntil([&] { return hittable(3); }, 300));
    h.tap(girlPoint(3));
    ASSERT_EQ(stateOf(3), "hit");
    h.tap(girlPoint(3));
    ASSERT_TRUE(h.stepUntil([&] { return stateOf(3) == "stepping out"; }, 120));
    EXPECT_EQ(f->getPlayerBar()->getPercentage(), 5);
    // Any other girl number plays nothing.
    const std::string before[] = {stateOf(1), stateOf(2), stateOf(3)};
    for (int n : {0, 4, -1}) f->MyThrowOutPillow(n);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(stateOf(n), before[n - 1]) << n;
}

// Girl 3 comes back after 0.8 to 1.8 s, girl 2 after 1.2 to 2.2 s, girl 1 after 1.8 to 2.8 s,
// counted from the end of her pillow's flight or, after a hit, of her hit animation.
TEST_F(GirlsCycleTest, TheReentryDelayIsHerBaseTimePlusR) {
    struct Case {
        uint32_t draw;
        bool hitHer;
    };
    const float base[] = {1.8f, 1.2f, 0.8f};
    for (const Case& c : {Case{0, false}, Case{kMaxDraw, false}, Case{kHalfDraw, true}, Case{kMaxDraw, true}}) {
        const double r = static_cast<double>(c.draw) / 2147483648.0;
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("girl " + std::to_string(n) + ", r " + std::to_string(r) + (c.hitHer ? ", hit" : ""));
            scriptDraws(c.draw);
            startFight(true);
            if (c.hitHer) {
                ASSERT_TRUE(h.stepUntil([&] { return hittable(n); }, 300));
                h.tap(girlPoint(n));
                ASSERT_EQ(stateOf(n), "hit");
            }
            const unsigned out = nextFrameIn(n, "stepping out");
            const unsigned back = nextFrameIn(n, "stepping in");
            ASSERT_GT(out, 0u);
            ASSERT_GT(back, 0u);
            EXPECT_NEAR((back - out) / 60.0, base[n - 1] + r, 1.5 / 60);
        }
    }
}

// The pillow leaves from bone "zhentou" (plus her x offset) at her start scale, turned 30
// degrees; over her flight time it grows until its height fills the window, flies to the
// window's centre and spins 50 + k mod 100, 200 or 300 degrees. Her step-out starts as it
// arrives; it scores for the girls 0.1 s later and is gone.
TEST_F(GirlsCycleTest, APillowFliesAtThePlayerAndScoresAsItsGirlLeaves) {
    struct Case {
        uint32_t k;
        int spin[3];
    };
    const float startScale[] = {0.5f, 0.4f, 0.3f};
    const float offsetX[] = {100, -50, 50};
    const float flight[] = {0.3f, 0.4f, 0.6f};
    for (const Case& c : {Case{0, {50, 50, 50}}, Case{150, {100, 200, 200}}, Case{kMaxDraw, {97, 97, 297}}}) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("girl " + std::to_string(n) + ", k " + std::to_string(c.k));
            scriptDraws(c.k);
            LQT_PillowFightScene* f = startFight(true);
            // The pillow leaves from where the bone was when the throw's event fired, before
            // the frame's new pose.
            engine::spine::SkeletonAnimation* girl = f->getGirl(n);
            Vec2 bone;
            for (int i = 0; i < 300 && !pillowOf(n); ++i) {
                const auto* b = girl->findBone("zhentou");
                bone = f->getBarLayer()->convertToNodeSpace(girl->convertToWorldSpace(Vec2(b->getWorldX(), b->getWorldY())));
                h.step();
            }
            engine::Sprite* pillow = pillowOf(n);
            ASSERT_NE(pillow, nullptr);
            EXPECT_NEAR(pillow->getPositionX(), bone.x + offsetX[n - 1], 0.01f);
            EXPECT_NEAR(pillow->getPositionY(), bone.y, 0.01f);
            EXPECT_FLOAT_EQ(pillow->getScale(), startScale[n - 1]);
            EXPECT_FLOAT_EQ(pillow->getRotation(), 30);
            EXPECT_EQ(pillow->getParent(), f->getBarLayer());

            const unsigned launched = fightFrame();
            const float girlsBefore = girlsBar();
            ASSERT_EQ(nextFrameIn(n, "stepping out") > 0, true);
            EXPECT_NEAR((fightFrame() - launched) / 60.0, flight[n - 1], 1.5 / 60);
            EXPECT_FLOAT_EQ(pillow->getScale(), H / pillow->getContentSize().height);
            EXPECT_EQ(pillow->getPosition(), Vec2(W / 2, H / 2));
            EXPECT_FLOAT_EQ(pillow->getRotation(), 30.0f + c.spin[n - 1]);
            EXPECT_EQ(girlsBar(), girlsBefore) << "it scores only once it has landed";
            h.stepSeconds(0.1f);
            EXPECT_EQ(girlsBar(), girlsBefore + 5);
            EXPECT_EQ(pillowOf(n), nullptr);
        }
    }
}

TEST_F(GirlsCycleTest, EveryGirlsHitBoxHangsFromHerSkeletonAndMirrorsWithHer) {
    LQT_PillowFightScene* f = startFight(true);
    h.stepSeconds(0.2f);
    struct Case {
        float scale;
        bool mirrored;
        engine::Size size;
    };
    const Case cases[] = {{0.6f, true, {150, 360}}, {0.4f, false, {100, 150}}, {0.3f, true, {80, 220}}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        engine::spine::SkeletonAnimation* girl = f->getGirl(n);
        engine::LayerColor* box = f->getHitBox(n);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), girl);
        EXPECT_EQ(box->getContentSize(), cases[n - 1].size);
        EXPECT_EQ(box->getOpacity(), 0);
        EXPECT_EQ(box->getColor(), engine::Color3B(100, 100, 100));
        EXPECT_EQ(girl->getScaleX(), cases[n - 1].mirrored ? -1.0f : 1.0f);
    }
    // Girls 2 and 3 from fixed points of their skeletons; girl 1 from bone "girl" as her first
    // appearance began.
    EXPECT_EQ(f->getHitBox(2)->getPosition(), Vec2(-150, 250));
    EXPECT_EQ(f->getHitBox(3)->getPosition(), Vec2(-110, 80));
}

// Once the result is up, a pillow still in the air lands without scoring and its girl neither
// leaves her result point nor comes back; her step-out does nothing whoever calls it.
TEST_F(GirlsCycleTest, APillowInTheAirAtTheResultDoesNotScoreAndItsGirlStaysFrozen) {
    // With this seed the tenth pillow lands while girl 3's is still in flight.
    engine::Random::instance().seed(5);
    LQT_PillowFightScene* f = startFight(true);
    ASSERT_TRUE(h.stepUntil([&] { return f->isResultShown(); }, 60 * 60));
    ASSERT_TRUE(f->isThrowing(3));
    ASSERT_NE(pillowOf(3), nullptr) << "girl 3's pillow is in the air";
    EXPECT_EQ(girlsBar(), 50);
    const float yClz = f->getProp("clz")->getPositionY();
    ASSERT_TRUE(h.stepUntil([&] { return pillowOf(3) == nullptr; }, 120)) << "it finishes its flight";
    h.stepSeconds(1.0f);
    EXPECT_EQ(girlsBar(), 50);
    EXPECT_EQ(f->getGirl(3)->getPosition(), Vec2(-100, yClz - 200));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(scheduled(LQT_PillowFightScene::entranceKey(n))) << n;

    const Vec2 before[] = {f->getGirl(1)->getPosition(), f->getGirl(2)->getPosition()};
    f->G1_Exeunt();
    f->G2_Exeunt();
    f->G3_Exeunt();
    h.stepSeconds(0.5f);
    EXPECT_EQ(f->getGirl(1)->getPosition(), before[0]);
    EXPECT_EQ(f->getGirl(2)->getPosition(), before[1]);
    EXPECT_EQ(f->getGirl(3)->getPosition(), Vec2(-100, yClz - 200));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(scheduled(LQT_PillowFightScene::entranceKey(n))) << n;
        EXPECT_EQ(f->getGirl(n)->getNumberOfRunningActions(), 0u) << n;
    }
}

} // namespace
