// The bar progress timer: what part of its sprite shows for a percentage, midpoint and rate.
#include <gtest/gtest.h>

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Keeps the last frame's quads whole (texture rectangles included).
struct QuadRecorder : Renderer {
    std::vector<QuadCommand> quads;
    void beginFrame() override { quads.clear(); }
    void drawQuad(const QuadCommand& q) override { quads.push_back(q); }
};

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprite = Sprite::create("demo/sprite_box.png");
        ASSERT_NE(sprite, nullptr);
        timer = ProgressTimer::create(sprite);
        ASSERT_NE(timer, nullptr);
        timer->setType(ProgressTimer::Type::BAR);
    }
    Harness h;
    Sprite* sprite = nullptr;
    ProgressTimer* timer = nullptr;
};

} // namespace

TEST_F(ProgressTimerTest, PercentageIsClampedAndReadBack) {
    EXPECT_EQ(timer->getContentSize(), sprite->getContentSize());
    for (auto [set, read] : {std::pair{42.5f, 42.5f}, {-10.f, 0.f}, {250.f, 100.f}, {100.f, 100.f}}) {
        timer->setPercentage(set);
        EXPECT_FLOAT_EQ(timer->getPercentage(), read);
    }
}

TEST_F(ProgressTimerTest, BarUncoversFromItsMidpointAlongItsRate) {
    const struct {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Rect expected;  // fractions of the picture, lower-left origin
    } cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 30, {0, 0, 0.3f, 1}},
        {"right to left", {1, 0.5f}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},
        {"bottom up", {0.5f, 0}, {0, 1}, 75, {0, 0, 1, 0.75f}},
        {"from the centre out", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
        {"full", {0, 0}, {1, 0}, 100, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timer->setPercentage(c.percent);
        timer->setMidpoint(c.midpoint);  // after the percentage: takes effect all the same
        timer->setBarChangeRate(c.rate);
        const Rect f = timer->visibleFraction();
        EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-5);
        EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-5);
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-5);
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-5);
    }
}

TEST_F(ProgressTimerTest, DrawsTheUncoveredPartWithItsOpacity) {
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(25);
    timer->setOpacity(100);
    timer->setAnchorPoint(Vec2(0, 0));
    timer->setPosition(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(timer);
    h.runWithScene(scene);
    QuadRecorder recorder;
    h.director()->setRenderer(&recorder);
    h.step();
    const auto& quads = recorder.quads;
    ASSERT_EQ(quads.size(), 1u);
    const QuadCommand& q = quads[0];
    const Size size = sprite->getContentSize();
    EXPECT_FLOAT_EQ(q.corners[0].x, 100);
    EXPECT_FLOAT_EQ(q.corners[1].x, 100 + size.width / 4);
    EXPECT_FLOAT_EQ(q.corners[2].y, 100 + size.height);
    const Rect& px = sprite->getTextureRectInPixels();
    EXPECT_FLOAT_EQ(q.textureRect.size.width, px.size.width / 4);
    EXPECT_FLOAT_EQ(q.textureRect.size.height, px.size.height);
    EXPECT_EQ(q.colors[0].a, 100);

    timer->setPercentage(0);
    h.step();
    EXPECT_TRUE(recorder.quads.empty());
    h.director()->setRenderer(&h.renderer());
}
