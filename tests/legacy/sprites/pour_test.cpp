// The tilt-to-pour sprite: tilt samples turn it stepwise within its range, the pour at the end
// reported once, a tap pours at once, the arrow swings; switches set before the first entry are
// kept and applied on entry.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "legacy/sprites/KVPourOutAccelerateSprite.h"

namespace {

// Keeps every reported rotation and every poured sprite in order of arrival. The tests can then
// check the exact steps, and also that a pour was reported once and not merely at least once.
struct PourRecord : KVPourOutAccelerateSpriteDelegate {
    void didRotateSprite(float rotation) override { rotations.push_back(rotation); }
    void didPourOutSprite(KVPourOutAccelerateSprite* sprite) override { poured.push_back(sprite); }
    std::vector<float> rotations;
    std::vector<KVPourOutAccelerateSprite*> poured;
};

class PourTest : public ::testing::Test {
protected:
    // A sprite at (320, 480) in a running scene, ranged [low, high] from `start`.
    KVPourOutAccelerateSprite* make(float start = 0, float low = -90, float high = 0, bool enter = true) {
        // The scene is already running, and has had a frame, before the sprite is added, so the
        // sprite's entry happens at `addChild` and not at some later scene change.
        scene = engine::Scene::create();
        h.runWithScene(scene);
        h.step();
        sprite = KVPourOutAccelerateSprite::spriteWithFileName("legacy/pour_cup.png");
        EXPECT_NE(sprite, nullptr);
        sprite->setDelegate(&record);
        // The first argument also becomes the sprite's rotation, so a test that passes -58 starts
        // turned by -58 degrees.
        sprite->setPourOutAngleRange(start, low, high);
        sprite->setPosition(320, 480);
        // With `enter` false the sprite is only prepared. The caller can then change its switches
        // before it first enters, and has to add it to the scene itself.
        if (enter) scene->addChild(sprite);
        return sprite;
    }
    engine::testing::Harness h;
    engine::Scene* scene = nullptr;
    KVPourOutAccelerateSprite* sprite = nullptr;
    PourRecord record;
};

TEST_F(PourTest, BuildsWithBothInputsOnAndTheSensorAtTheFrameInterval) {
    // A picture that cannot be loaded gives null and not an empty sprite.
    EXPECT_EQ(KVPourOutAccelerateSprite::spriteWithFileName("no/such/cup.png"), nullptr);
    make();
    EXPECT_TRUE(sprite->getTouchStatu());
    EXPECT_TRUE(sprite->getAccelerometerStatu());
    EXPECT_EQ(sprite->getSpritePourOutMode(), kPourOutModeTilt);
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    EXPECT_DOUBLE_EQ(engine::Device::getAccelerometerInterval(), h.director()->getAnimationInterval());
}

TEST_F(PourTest, AFullTiltTurnsTwoDegreesASampleAndPoursOnceAtMinus88) {
    make(0, -90, 0);
    // The tilt x is multiplied by 300, so -1 asks for -300 and is clamped to -90. Each sample
    // turns the sprite by 2 degrees: 43 samples report -2 to -86, and the 44th reaches -88 and
    // pours instead of reporting. The remaining 16 samples must change nothing.
    for (int i = 0; i < 60; ++i) h.tilt(-1, 0, 0);
    EXPECT_FLOAT_EQ(sprite->getTargetAngle(), -90) << "x 300 clamped to the low angle";
    ASSERT_EQ(record.rotations.size(), 43u) << "-2 .. -86, none for the pouring step";
    for (size_t i = 0; i < record.rotations.size(); ++i) EXPECT_FLOAT_EQ(record.rotations[i], -2.0f * (i + 1));
    ASSERT_EQ(record.poured.size(), 1u) << "later samples find the inputs off";
    EXPECT_EQ(record.poured[0], sprite);
    EXPECT_FLOAT_EQ(sprite->getRotation(), -88);
    EXPECT_FALSE(sprite->getAccelerometerStatu());
    EXPECT_FALSE(sprite->getTouchStatu());
}

// The distance is measured from the current target, not from the sprite's rotation. In the second
// row -0.25 asks for -75, only 15 from the target of -60, so the target stays, although the sprite
// itself has turned just a few degrees by then.
TEST_F(PourTest, TheTargetMovesOnlyOnANegativeTiltMoreThanTwentyDegreesAway) {
    make(0, -90, 0);
    const struct {
        double x;
        float target;
    } samples[] = {
        {-0.2, -60},   // 60 away: the target moves
        {-0.25, -60},  // 15 away: it stays
        {0.0, -60},    // level: it stays
        {0.8, -60},    // the other way: it stays
        {-0.1, -30},   // a smaller tilt, 30 away: it comes back
        {-0.5, -90},   // clamped at the low angle
    };
    // The rows share one sprite, and each starts from the target the row before left behind, so
    // their order is part of the test.
    for (const auto& s : samples) {
        SCOPED_TRACE(s.x);
        h.tilt(s.x, 0, 0);
        EXPECT_FLOAT_EQ(sprite->getTargetAngle(), s.target);
    }
    EXPECT_EQ(record.rotations.size(), 6u) << "every tilt-mode sample reports";
}

// The distance must be greater than the 2-degree step, so at exactly 2 the sprite stays at -58.
// The second sample shows that steps go upwards as well, by the same amount. Both samples are
// reported, whether or not the sprite turned.
TEST_F(PourTest, AStepIsTakenOnlyWhenTheTargetIsMoreThanAStepAway) {
    make(-58, -90, 0);
    h.tilt(-0.2, 0, 0);  // target -60, exactly 2 away
    ASSERT_EQ(record.rotations.size(), 1u);
    EXPECT_FLOAT_EQ(record.rotations[0], -58) << "no step, still reported";
    h.tilt(-0.02, 0, 0);  // target -6: a step up
    EXPECT_FLOAT_EQ(record.rotations.back(), -56);
}

TEST_F(PourTest, ARotationOffTheStepGridStopsShortOfTheLowAngleWithoutPouring) {
    make(-1, -90, 0);
    // From -1 the steps land on odd angles, ..., -87, -89, and never on -88, where a tilt pours.
    // After 44 samples the sprite is 1 degree from its target, too near for another step, and the
    // last 16 samples only repeat -89.
    for (int i = 0; i < 60; ++i) h.tilt(-1, 0, 0);
    EXPECT_TRUE(record.poured.empty());
    EXPECT_FLOAT_EQ(sprite->getRotation(), -89) << "-87 + -2 misses -88; then within a step of -90";
    EXPECT_FLOAT_EQ(record.rotations.back(), -89) << "still reporting each sample";
    EXPECT_EQ(record.rotations.size(), 60u);
    h.tapNode(sprite);
    h.step(2);
    EXPECT_EQ(record.poured.size(), 1u) << "a touch still pours it";
}

// The tap switches the mode and turns both inputs off at once, but the delegate is told only when
// the turn from -40 to -90 has ended. Code that relies on the report must allow for that gap.
TEST_F(PourTest, ATapOnTheSpritePoursAtOnceWithATurnToTheLowAngle) {
    make(-40, -90, 0);
    h.tapNode(sprite);
    EXPECT_EQ(sprite->getSpritePourOutMode(), kPourOutModePouring);
    EXPECT_FALSE(sprite->getTouchStatu());
    EXPECT_FALSE(sprite->getAccelerometerStatu());
    EXPECT_TRUE(record.poured.empty()) << "the turn takes 0.5 s";
    h.stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(sprite->getRotation(), -90);
    ASSERT_EQ(record.poured.size(), 1u);
    // Another sample and another tap after the pour must find the inputs off. The list of
    // rotations stays empty throughout, since the turn started by a tap is not reported step by
    // step.
    h.tilt(-1, 0, 0);
    h.tapNode(sprite);
    h.step(40);
    EXPECT_EQ(record.poured.size(), 1u) << "reported once";
    EXPECT_TRUE(record.rotations.empty());
}

TEST_F(PourTest, ATapOutsideDoesNothingButIsClaimed) {
    make(-40, -90, 0);
    h.tap({20, 20});
    // Sixty frames are longer than the half-second turn, so a pour started by mistake would have
    // finished and been recorded.
    h.step(60);
    EXPECT_TRUE(record.poured.empty());
    EXPECT_FLOAT_EQ(sprite->getRotation(), -40);
    engine::Touch outside;
    // The handler is called directly because its return value cannot be seen through a tap. True
    // means that the sprite takes the touch even though it will not pour for it.
    EXPECT_TRUE(sprite->onTouchBegan(&outside, nullptr));
}

TEST_F(PourTest, AnotherOrientationSwitchesTiltAndTheRangeOff) {
    make(-10, -90, 0);
    sprite->setPourOutOrientationEnum(static_cast<PourOutOrientationEnum>(1));
    // With the other orientation set, this call is ignored as a whole: the rotation stays at -10
    // instead of going to -50, and the low angle at -90 instead of -60. The range given in `make`
    // survives because it was set before the switch.
    sprite->setPourOutAngleRange(-50, -60, 10);
    EXPECT_FLOAT_EQ(sprite->getRotation(), -10);
    EXPECT_FLOAT_EQ(sprite->getLowAngle(), -90);
    h.tilt(-1, 0, 0);
    EXPECT_TRUE(record.rotations.empty());
}

TEST_F(PourTest, SwitchesSetBeforeTheFirstEntryAreKeptAndAppliedOnEntry) {
    make(-40, -90, 0, false);
    // Only touch is turned off before entry, so the tap must do nothing while a tilt sample is
    // still reported. Entering the scene must not turn the switch back on.
    sprite->setTouchEnabled(false);
    scene->addChild(sprite);
    h.tapNode(sprite);
    h.step(60);
    EXPECT_TRUE(record.poured.empty()) << "no touch listener";
    h.tilt(-1, 0, 0);
    EXPECT_EQ(record.rotations.size(), 1u) << "tilt still on";

    sprite->removeFromParent();
    sprite = KVPourOutAccelerateSprite::spriteWithFileName("legacy/pour_cup.png");
    sprite->setDelegate(&record);
    // Setting the pouring mode by hand, before entry, turns off both inputs without starting a
    // pour, so neither the sample nor the tap below may have an effect.
    sprite->setSpritePourOutMode(kPourOutModePouring);
    sprite->setPosition(320, 480);
    scene->addChild(sprite);
    // The first sprite's sample is still in the shared record and would spoil the check for an
    // empty list.
    record.rotations.clear();
    h.tilt(-1, 0, 0);
    h.tapNode(sprite);
    h.step(60);
    EXPECT_TRUE(record.rotations.empty());
    EXPECT_TRUE(record.poured.empty());
}

TEST_F(PourTest, LeavingTheSceneTakesTheListenersAndEnteringAgainBringsThemBack) {
    make(0, -90, 0);
    // The reference keeps the sprite alive while no scene holds it. It is given back only after
    // the scene has taken the sprite again.
    sprite->retain();
    sprite->removeFromParent();
    h.tilt(-1, 0, 0);
    EXPECT_TRUE(record.rotations.empty());
    scene->addChild(sprite);
    sprite->release();
    h.tilt(-1, 0, 0);
    EXPECT_EQ(record.rotations.size(), 1u);
}

TEST_F(PourTest, TheArrowSwingsBetweenZeroAndMinusFortyUntilStopped) {
    make();
    sprite->startAccelerateTipAction();
    engine::Sprite* arrow = sprite->getTipSprite();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), scene);
    EXPECT_EQ(arrow->getLocalZOrder(), 15);
    EXPECT_EQ(arrow->getPosition(), sprite->getPosition());
    std::vector<float> seen;
    for (int tick = 0; tick < 80; ++tick) {
        // The tick is called by hand with no frames in between, so these calls alone move the
        // arrow. Each one turns it by 1 degree, and index i holds the angle after i + 1 ticks: -1
        // at index 0, the turning point of -40 at index 39, and 0 again at index 79.
        sprite->updateTipSpriteRotation(0.01f);
        seen.push_back(arrow->getRotation());
    }
    EXPECT_FLOAT_EQ(seen[0], -1);
    EXPECT_FLOAT_EQ(seen[39], -40);
    EXPECT_FLOAT_EQ(seen[40], -39);
    EXPECT_FLOAT_EQ(seen[79], 0) << "80 ticks a full swing";
    // Three frames give -3, the same degree per tick as with the 0.01 passed above, so the swing
    // depends on the number of ticks and not on the time passed in.
    h.step(3);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -3) << "the tick runs once a frame";
    sprite->stopAccelerateTipAction();
    EXPECT_EQ(sprite->getTipSprite(), nullptr);
    EXPECT_TRUE(h.findSpritesByFile("zzgc_gj_zsjt.png").empty());
    // A second stop, with no arrow left, must be harmless.
    sprite->stopAccelerateTipAction();
}

} // namespace
