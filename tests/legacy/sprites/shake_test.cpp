// The shake sprite: each axis at and below its threshold, a report every frame until a calm
// sample, nothing with the flag off, detection alive after a return to the scene and with the
// flag turned on before the first entry, and the two bobbing arrows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "legacy/sprites/KVShakeAccelerateSprite.h"

namespace {

// Counts reports without looking at which sprite sent them, since each test has just one. The
// exact count matters because a standing sample is reported again on every frame.
struct ShakeRecord : KVShakeAccelerateSpriteDelegate {
    void didShakeSprite(KVShakeAccelerateSprite*) override { ++shakes; }
    int shakes = 0;
};

class ShakeTest : public ::testing::Test {
protected:
    // The sprite is left outside the scene on purpose: the tests differ in whether it enters first
    // or has its accelerometer flag turned on first.
    ShakeTest() {
        scene = engine::Scene::create();
        h.runWithScene(scene);
        h.step();
        sprite = KVShakeAccelerateSprite::spriteWithFileName("legacy/shake_bottle.png");
        sprite->setDelegate(&record);
        sprite->setPosition(320, 480);
    }
    // Added to the scene, then the accelerometer on, as an owner does.
    void enterAndTurnOn() {
        scene->addChild(sprite);
        sprite->setAccelerometerEnabled(true);
    }
    engine::testing::Harness h;
    engine::Scene* scene = nullptr;
    KVShakeAccelerateSprite* sprite = nullptr;
    ShakeRecord record;
};

// Each axis is compared on its own, by size and without its sign, and 1.5 itself counts as a
// shake. The axes are not combined: (1.2, -1.2, 1.2) has a length of about 2.08, yet it is no
// shake because no single axis reaches 1.5.
TEST_F(ShakeTest, EachAxisShakesAtItsThresholdEitherWayAndNotBelow) {
    EXPECT_EQ(KVShakeAccelerateSprite::spriteWithFileName("no/such/bottle.png"), nullptr);
    enterAndTurnOn();
    const struct {
        double x, y, z;
        bool shake;
    } cases[] = {
        {0, 0, -1, false},      {1.5, 0, 0, true},     {-1.5, 0, 0, true},    {1.49, 0, 0, false},
        {0, 1.5, 0, true},      {0, -1.49, 0, false},  {0, 0, 1.5, true},     {0, 0, -1.5, true},
        {1.2, -1.2, 1.2, false}, {0.1, 0.2, -2.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        record.shakes = 0;
        h.tilt(c.x, c.y, c.z);
        h.step(2);
        // Three is the frame run by `tilt` itself plus the two stepped after it.
        EXPECT_EQ(record.shakes, c.shake ? 3 : 0) << "once a frame while the sample stands";
    }
    // Samples are stored multiplied by 100, so the z of -2.5 in the last row reads back as -250.
    EXPECT_FLOAT_EQ(sprite->getZValue(), -250);
}

TEST_F(ShakeTest, AReportRepeatsEveryFrameUntilACalmSampleArrives) {
    enterAndTurnOn();
    h.tilt(0, 2, 0);
    // Nine frames on top of the one that came with the sample make the ten reports expected below.
    h.step(9);
    EXPECT_EQ(record.shakes, 10);
    h.tilt(0, 0.5, -1);
    // The count is taken after the calm sample has arrived, so the test demands silence only from
    // the frames that follow it.
    const int before = record.shakes;
    h.step(10);
    EXPECT_EQ(record.shakes, before);
}

TEST_F(ShakeTest, WithTheFlagOffSamplesAreNeitherStoredNorReported) {
    scene->addChild(sprite);
    // The device is turned on directly, so samples do arrive while the sprite's own flag is off.
    // Without this the test would pass merely because nothing was delivered.
    engine::Device::setAccelerometerEnabled(true);
    h.tilt(3, 3, 3);
    h.step(5);
    EXPECT_EQ(record.shakes, 0);
    EXPECT_FLOAT_EQ(sprite->getXValue(), 0);
    enterAndTurnOn();
    h.tilt(3, 0, 0);
    EXPECT_EQ(record.shakes, 1) << "the sample's own frame";
    // The last sample is still over the threshold and no calm one follows, so only the flag can
    // stop the reports.
    sprite->setAccelerometerEnabled(false);
    h.step(5);
    EXPECT_EQ(record.shakes, 1) << "no reports once the flag is off, though the sample stands";
}

TEST_F(ShakeTest, DetectionWorksAgainAfterTheSpriteReturnsToTheScene) {
    enterAndTurnOn();
    // Leaving without cleanup, as under a pushed scene, and coming back.
    sprite->retain();
    sprite->removeFromParentAndCleanup(false);
    // A sample well over the threshold is sent while the sprite is out of the scene, to show that
    // leaving stops its listening even without cleanup.
    h.tilt(2, 0, 0);
    EXPECT_EQ(record.shakes, 0) << "no samples while away";
    scene->addChild(sprite);
    sprite->release();
    // Nobody sets the flag again after the return: it has to survive the absence, and entering
    // must start the listening from it.
    EXPECT_TRUE(sprite->getAccelerometerStatu());
    h.tilt(2, 0, 0);
    EXPECT_GT(record.shakes, 0);
}

// The reverse of the order in `enterAndTurnOn`. The flag is set while the sprite has no scene, so
// entry has to turn the device on and begin taking samples.
TEST_F(ShakeTest, TheFlagTurnedOnBeforeTheFirstEntryTakesSamplesOnEntry) {
    sprite->setAccelerometerEnabled(true);
    scene->addChild(sprite);
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    h.tilt(0, 0, 2);
    EXPECT_GT(record.shakes, 0);
}

TEST_F(ShakeTest, TheArrowsBobThirtyPointsBelowTheirBasesBesideTheSprite) {
    enterAndTurnOn();
    sprite->stopAccelerateTipAction();  // before a start: nothing to hide
    sprite->startAccelerateTipAction();
    engine::Sprite* left = sprite->getLeftArrow();
    engine::Sprite* right = sprite->getRightArrow();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const engine::Size size = sprite->getContentSize();
    // The left arrow's base is level with the sprite, 0.6 of its width to the left. The right one
    // is as far to the other side, but 0.2 of the sprite's height higher.
    const engine::Vec2 leftBase(320 - 0.6f * size.width, 480);
    const engine::Vec2 rightBase(320 + 0.6f * size.width, 480 + 0.2f * size.height);
    EXPECT_EQ(left->getPosition(), leftBase);
    EXPECT_EQ(right->getPosition(), rightBase);
    for (engine::Node* arrow : {left, right}) {
        EXPECT_EQ(arrow->getParent(), scene);
        EXPECT_EQ(arrow->getLocalZOrder(), 2);
    }
    float lowest = 0;
    // Ticks are called by hand so that no frame adds any of its own. The left arrow goes down 30
    // points and is back at its base after 60 ticks, and the right arrow must have the same offset
    // from its own base at every tick.
    for (int tick = 0; tick < 60; ++tick) {
        sprite->updateTipSpritePosition(0.01f);
        lowest = std::min(lowest, left->getPositionY() - leftBase.y);
        EXPECT_FLOAT_EQ(right->getPositionY() - rightBase.y, left->getPositionY() - leftBase.y);
    }
    EXPECT_FLOAT_EQ(lowest, -30);
    EXPECT_EQ(left->getPosition(), leftBase) << "60 ticks a full bob";

    sprite->startAccelerateTipAction();
    EXPECT_EQ(h.findSpritesByFile("zzgc_gj_jt_1.png").size(), 2u) << "a second start makes a second pair";
    sprite->stopAccelerateTipAction();
    // After the second start the getters give the second pair, while `left` and `right` still
    // point to the first. Stopping hides the current pair but does not take it out of the scene.
    EXPECT_FALSE(sprite->getLeftArrow()->isVisible());
    EXPECT_FALSE(sprite->getRightArrow()->isVisible());
    EXPECT_TRUE(left->isVisible()) << "the first pair stays as it was";
}

} // namespace
