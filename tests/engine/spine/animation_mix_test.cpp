// How the animation state poses from the setup pose, switches and crossfades, on a small
// hand-made skeleton whose bones each show one case: "both" is keyed by A and B, "onlyA" by
// A alone and "onlyB" by B alone.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Attachment.h"
#include "engine/spine/RotateTimeline.h"
#include "engine/spine/Skeleton.h"

using namespace engine::spine;

namespace {

const char* kSkeleton = R"({
  "bones": [{"name":"root"},
            {"name":"both","parent":"root","rotation":10,"x":5},
            {"name":"onlyA","parent":"root","x":2,"y":3,"rotation":-20},
            {"name":"onlyB","parent":"root","scaleX":2}],
  "slots": [{"name":"s1","bone":"both","attachment":"one","color":"ff0000ff"},
            {"name":"s2","bone":"onlyA"},
            {"name":"s3","bone":"onlyB","attachment":"three"}],
  "skins": [{"name":"default","attachments":{
     "s1":{"one":{"width":1,"height":1},"two":{"width":1,"height":1}},
     "s2":{"x":{"width":1,"height":1}},
     "s3":{"three":{"width":1,"height":1}}}}],
  "animations": {
    "late": {
      "bones": {"both": {"rotate":[{"time":0.5,"angle":90},{"time":1,"angle":180}],
                         "translate":[{"time":0.5,"x":100},{"time":1,"x":200}]}},
      "slots": {"s1": {"color":[{"time":0.5,"color":"00ff00ff"},{"time":1,"color":"0000ffff"}],
                       "attachment":[{"time":0.5,"name":"two"}]}},
      "drawOrder": [{"time":0.5,"offsets":[{"slot":"s1","offset":2}]}]},
    "A": {
      "bones": {"both": {"rotate":[{"time":0,"angle":30},{"time":1,"angle":60}],
                         "translate":[{"time":0,"x":10},{"time":1,"x":20}]},
                "onlyA": {"rotate":[{"time":0,"angle":50}],"translate":[{"time":0,"x":40,"y":-40}]}},
      "slots": {"s2": {"attachment":[{"time":0,"name":"x"}]}}},
    "B": {
      "bones": {"both": {"rotate":[{"time":0,"angle":-40},{"time":2,"angle":-80}],
                         "translate":[{"time":0,"x":-10},{"time":2,"x":-30}]},
                "onlyB": {"scale":[{"time":0,"x":3,"y":0.5},{"time":2,"x":1,"y":1}],
                          "rotate":[{"time":0,"angle":20},{"time":2,"angle":60}]}}},
    "C": {
      "bones": {"both": {"rotate":[{"time":0,"angle":0}]}}}
  }
})";

// The values the test looks at, gathered from a posed skeleton.
struct Pose {
    float bothRotation, bothX, onlyARotation, onlyAX, onlyAY, onlyBRotation, onlyBScaleX, onlyBScaleY;
    float s1Red, s1Green;
    std::string s1, s2, order;
};

class MixTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = spine_test::load(kSkeleton);
        ASSERT_TRUE(data);
        stateData = std::make_shared<AnimationStateData>(data);
    }

    struct Player {
        std::unique_ptr<Skeleton> skeleton;
        std::unique_ptr<AnimationState> state;
        void step(float dt) {
            state->update(dt);
            state->apply(*skeleton);
        }
    };
    Player player() {
        Player p{std::make_unique<Skeleton>(data), std::make_unique<AnimationState>(stateData)};
        return p;
    }

    static Pose pose(Skeleton& s) {
        auto shown = [&](const char* slot) {
            const Attachment* a = s.findSlot(slot)->getAttachment();
            return a ? a->getName() : std::string("-");
        };
        std::string order;
        for (const Slot* slot : s.getDrawOrder()) order += slot->getData().name + " ";
        const Bone &both = *s.findBone("both"), &a = *s.findBone("onlyA"), &b = *s.findBone("onlyB");
        const engine::Color4F& c = s.findSlot("s1")->getColor();
        return {both.getRotation(), both.getX(), a.getRotation(), a.getX(), a.getY(), b.getRotation(),
                b.getScaleX(), b.getScaleY(), c.r, c.g, shown("s1"), shown("s2"), order};
    }

    static void expectPose(const Pose& got, const Pose& want, const std::string& where, float tolerance = 1e-3f) {
        EXPECT_NEAR(wrapDegrees(got.bothRotation - want.bothRotation), 0, tolerance) << where;
        EXPECT_NEAR(got.bothX, want.bothX, tolerance) << where;
        EXPECT_NEAR(wrapDegrees(got.onlyARotation - want.onlyARotation), 0, tolerance) << where;
        EXPECT_NEAR(got.onlyAX, want.onlyAX, tolerance) << where;
        EXPECT_NEAR(got.onlyAY, want.onlyAY, tolerance) << where;
        EXPECT_NEAR(wrapDegrees(got.onlyBRotation - want.onlyBRotation), 0, tolerance) << where;
        EXPECT_NEAR(got.onlyBScaleX, want.onlyBScaleX, tolerance) << where;
        EXPECT_NEAR(got.onlyBScaleY, want.onlyBScaleY, tolerance) << where;
        EXPECT_NEAR(got.s1Red, want.s1Red, tolerance) << where;
        EXPECT_NEAR(got.s1Green, want.s1Green, tolerance) << where;
        EXPECT_EQ(got.s1, want.s1) << where;
        EXPECT_EQ(got.s2, want.s2) << where;
        EXPECT_EQ(got.order, want.order) << where;
    }

    // The setup pose, and A and B alone at their own times.
    static Pose setup() { return {10, 5, -20, 2, 3, 0, 2, 1, 1, 0, "one", "-", "s1 s2 s3 "}; }
    static Pose poseA(float t, bool loop = true) {
        Pose p = setup();
        t = loop ? std::fmod(t, 1.f) : std::min(t, 1.f);
        p.bothRotation = 10 + 30 + 30 * t;
        p.bothX = 5 + 10 + 10 * t;
        p.onlyARotation = -20 + 50;
        p.onlyAX = 2 + 40;
        p.onlyAY = 3 - 40;
        p.s2 = "x";
        return p;
    }
    static Pose poseB(float t) {
        Pose p = setup();
        t = std::fmod(t, 2.f);
        p.bothRotation = 10 - 40 - 20 * t;
        p.bothX = 5 - 10 - 10 * t;
        p.onlyBRotation = 20 + 20 * t;
        p.onlyBScaleX = 2 * (3 - t);
        p.onlyBScaleY = 0.5f + 0.25f * t;
        return p;
    }

    std::shared_ptr<SkeletonData> data;
    std::shared_ptr<AnimationStateData> stateData;
};

TEST_F(MixTest, EveryPassOfALoopStartsFromTheSetupPoseUntilTheFirstKeys) {
    Player p = player();
    p.state->setAnimation(0, "late", true);
    Pose keyed = setup();  // "late" at 0.75 s
    keyed.bothRotation = 10 + 135;
    keyed.bothX = 5 + 150;
    keyed.s1Red = 0;
    keyed.s1Green = 0.5f;
    keyed.s1 = "two";
    keyed.order = "s2 s3 s1 ";
    for (int pass = 0; pass < 3; ++pass) {
        const std::string where = "pass " + std::to_string(pass + 1);
        p.step(0.25f);
        expectPose(pose(*p.skeleton), setup(), where + " before the first keys");
        p.step(0.5f);
        expectPose(pose(*p.skeleton), keyed, where + " after them");
        p.step(0.25f);
    }
    // On a higher track, before its first keys the entry leaves what a lower track poses.
    Player layered = player();
    layered.state->setAnimation(0, "A", true);
    layered.state->setAnimation(1, "late", true);
    layered.step(0.25f);
    expectPose(pose(*layered.skeleton), poseA(0.25f), "over A");
}

TEST_F(MixTest, ASwitchWithoutAMixPutsWhatOnlyTheOldAnimationKeyedBackAtOnce) {
    struct Case { const char* name; bool loop; float played; };
    const Case cases[] = {{"replaced while playing", true, 0.5f}, {"after it ran out", false, 1.5f}};
    for (const Case& c : cases) {
        Player p = player();
        p.state->setAnimation(0, "A", c.loop);
        p.step(c.played);
        expectPose(pose(*p.skeleton), poseA(c.played, c.loop), std::string(c.name) + ": A");
        p.state->setAnimation(0, "B", true);
        for (int frame = 1; frame <= 3; ++frame) {
            p.step(0.1f);
            expectPose(pose(*p.skeleton), poseB(0.1f * frame), std::string(c.name) + ": B frame " + std::to_string(frame));
        }
        EXPECT_EQ(p.state->getCurrent(0)->getMixingFrom(), nullptr) << c.name;
    }
}

TEST_F(MixTest, ACrossfadeFollowsTheMixFractionWhateverTheFrameStep) {
    stateData->setMix("A", "B", 0.4f);
    // At mix time t into the fade (A started 0.3 s before B).
    auto expected = [](float t) {
        const float m = std::min(1.f, t / 0.4f);
        const Pose a = poseA(0.3f + t), b = poseB(t), s = setup();
        Pose p = b;
        p.bothRotation = a.bothRotation + wrapDegrees(b.bothRotation - a.bothRotation) * m;
        p.bothX = a.bothX + (b.bothX - a.bothX) * m;
        p.onlyARotation = a.onlyARotation + (s.onlyARotation - a.onlyARotation) * m;
        p.onlyAX = a.onlyAX + (s.onlyAX - a.onlyAX) * m;
        p.onlyAY = a.onlyAY + (s.onlyAY - a.onlyAY) * m;
        p.onlyBRotation = s.onlyBRotation + (b.onlyBRotation - s.onlyBRotation) * m;
        p.onlyBScaleX = s.onlyBScaleX + (b.onlyBScaleX - s.onlyBScaleX) * m;
        p.onlyBScaleY = s.onlyBScaleY + (b.onlyBScaleY - s.onlyBScaleY) * m;
        p.s2 = "-";  // attachments switch at once
        return p;
    };
    const float steps[] = {0.1f, 0.05f, 1.f / 60};
    const float checks[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    std::vector<std::vector<Pose>> seen;
    for (float dt : steps) {
        Player p = player();
        p.state->setAnimation(0, "A", true);
        p.step(0.3f);
        p.state->setAnimation(0, "B", true);
        std::vector<Pose> poses;
        float t = 0;
        for (float check : checks) {
            while (t + dt * 0.5f < check) {
                p.step(dt);
                t += dt;
            }
            poses.push_back(pose(*p.skeleton));
            expectPose(poses.back(), expected(t), "step " + std::to_string(dt) + " at " + std::to_string(t), 2e-3f);
        }
        seen.push_back(poses);
    }
    // Two frame steps give the same pose at the same mix time (the 1/60 s frames land near,
    // not on, the check times, so the first two are compared).
    for (size_t i = 0; i < std::size(checks); ++i)
        expectPose(seen[0][i], seen[1][i], "0.1 s and 0.05 s steps at " + std::to_string(checks[i]), 1e-4f);
}

TEST_F(MixTest, AFadeInterruptedByAThirdAnimationGoesOnSmoothlyAndLeavesNothingOld) {
    stateData->setDefaultMix(0.4f);
    Player p = player();
    p.state->setAnimation(0, "A", true);
    p.step(0.3f);
    p.state->setAnimation(0, "B", true);
    p.step(0.2f);
    const Pose before = pose(*p.skeleton);
    p.state->setAnimation(0, "C", true);
    p.step(0);  // C at the start of its fade: nothing moves
    expectPose(pose(*p.skeleton), before, "C at mix 0");
    for (int frame = 0; frame < 10; ++frame) p.step(0.1f);
    Pose c = setup();
    c.bothRotation = 10;
    expectPose(pose(*p.skeleton), c, "after every fade");
    EXPECT_EQ(p.state->getCurrent(0)->getMixingFrom(), nullptr);
}

} // namespace

// Crossfaded rotations on a skeleton whose bone "r" (setup 0) is keyed by some animations and
// not by "still", which keys only "x".
const char* kTurnSkeleton = R"({
  "bones": [{"name":"root"}, {"name":"r","parent":"root"}, {"name":"x","parent":"root"}],
  "animations": {
    "still": {"bones": {"x": {"rotate":[{"time":0,"angle":10},{"time":2,"angle":10}]}}},
    "level": {"bones": {"r": {"rotate":[{"time":0,"angle":0},{"time":2,"angle":0}]}}},
    "turned": {"bones": {"r": {"rotate":[{"time":0,"angle":270}]}}},
    "crossing": {"bones": {"r": {"rotate":[{"time":0,"angle":170},{"time":0.75,"angle":-175},
                                           {"time":1,"angle":-170}]}}}
  }
})";

class RotationMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = spine_test::load(kTurnSkeleton);
        ASSERT_TRUE(data);
        stateData = std::make_shared<AnimationStateData>(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(stateData);
    }
    float r() const { return skeleton->findBone("r")->getRotation(); }
    void step(float dt) {
        state->update(dt);
        state->apply(*skeleton);
    }

    std::shared_ptr<SkeletonData> data;
    std::shared_ptr<AnimationStateData> stateData;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

TEST_F(RotationMixTest, AFadeTakesTheShortWayOnEveryTrack) {
    struct Case { const char* name; const char* from; const char* to; };
    // 270 is -90 the short way: halfway between 0 and 270 is 315, not 135.
    const Case cases[] = {{"fade-out of a bone only the old animation keys", "turned", "still"},
                          {"fade-in of a bone only the new animation keys", "still", "turned"}};
    for (const Case& c : cases) {
        for (int track : {0, 1}) {
            SetUp();
            const std::string where = std::string(c.name) + " on track " + std::to_string(track);
            if (track > 0) state->setAnimation(0, "still", true);  // a lower track that leaves "r" alone
            stateData->setMix(c.from, c.to, 1);
            state->setAnimation(track, c.from, true);
            step(0.25f);
            state->setAnimation(track, c.to, true);
            step(0.5f);
            EXPECT_NEAR(wrapDegrees(r() - 315), 0, 1e-3) << where;
            step(0.5f);
            EXPECT_NEAR(wrapDegrees(r() - (std::string(c.to) == "turned" ? 270 : 0)), 0, 1e-3) << where;
        }
    }
}

TEST_F(RotationMixTest, AMixStartedInsideACrossingOfHalfATurnKeepsItsDirection) {
    // "crossing" turns 20 degrees a second from 170 through 180 (at 0.5 s) to 190, which its
    // keys write as -175 (at 0.75 s) and -170. Each mix lasts 0.4 s and starts just before the
    // bone reaches one of the two, so what the fade scales passes 180 or jumps by 360 while it runs.
    struct Case { const char* name; const char* from; const char* to; float fromAt, toAt; };
    const Case cases[] = {
        {"fade-out of the crossing bone", "crossing", "still", 0.6f, 0},
        {"fade-in of the crossing bone", "still", "crossing", 0, 0.6f},
        {"blend from a level bone into the crossing one", "level", "crossing", 0, 0.4f},
    };
    constexpr float kDt = 1.f / 60, kMix = 0.4f;
    // A step may move by the keyed motion plus what one frame of the fade moves a turn of at
    // most 200 degrees.
    const float allowed = 20 * kDt + 200 * kDt / kMix;
    for (const Case& c : cases) {
        SetUp();
        stateData->setMix(c.from, c.to, kMix);
        state->setAnimation(0, c.from, false)->setTrackTime(c.fromAt);
        step(0);
        state->setAnimation(0, c.to, false)->setTrackTime(c.toAt);
        float before = r(), largest = 0;
        for (int frame = 0; frame < 30; ++frame) {  // the mix and a little after
            step(kDt);
            largest = std::max(largest, std::fabs(wrapDegrees(r() - before)));
            before = r();
        }
        EXPECT_LE(largest, allowed) << c.name;
    }
}
