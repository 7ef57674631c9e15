// The clock-driven skeleton scenes, the state-table scene and the label test: the touch cycle,
// the debug bones as lines, the queued jump, the follower on its bone, the strokes, the random
// dress, the state table switching animations on its conditions, the balloon's hit test, the
// clock label and its width.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Attachment.h"
#include "engine/spine/Bone.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/Slot.h"
#include "engine/spine/TrackEntry.h"
#include "legacy/testscenes/HelloWorld2.h"
#include "legacy/testscenes/LabelTest.h"
#include "legacy/testscenes/SpineTestA.h"
#include "legacy/testscenes/SpineTestB.h"
#include "legacy/testscenes/SpineTestC.h"
#include "tests/legacy/testscenes/SceneTestKit.h"

namespace {

using engine::spine::SkeletonAnimation;
using legacytest::GameScaleHarness;
using legacytest::onScreen;

// Drives scenes inside the test process: a test puts a scene on screen, steps frames or taps, then
// reads the skeleton, the log or the last rendered frame. The playing() helper is the shared
// probe; it names the animation on track 0 and gives an empty string when the track has no entry
// or the entry has no animation. Most tests step one frame before they look for the layer with
// onScreen. The HelloWorld2 tests get the harness and the layer from a fixture, the others build
// their own.
std::string playing(SkeletonAnimation* skeleton) {
    const engine::spine::TrackEntry* entry = skeleton->getCurrent(0);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

TEST(SpineTestAScene, TouchesCycleBonesSlowMotionAndNormal) {
    GameScaleHarness h;
    h.runWithScene(SpineTestA::createScene());
    h.step();
    SkeletonAnimation* skeleton = onScreen<SpineTestA>()->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // The state expected after each of four taps in a row. The cycle is three long: bones at
    // normal speed, bones at 0.3 speed, then no bones at normal speed. The fourth row equals the
    // first and so proves that the cycle wraps round.
    const struct {
        bool bones;
        float scale;
    } after[] = {{true, 1}, {true, 0.3f}, {false, 1}, {true, 1}};
    for (const auto& expected : after) {
        h.tap({320, 700});
        EXPECT_EQ(skeleton->getDebugBonesEnabled(), expected.bones);
        EXPECT_FLOAT_EQ(skeleton->getTimeScale(), expected.scale);
    }
}

TEST(SpineTestAScene, TheQueuedJumpLogsJumpedAboutThreeSecondsInAndTheSpriteRidesTheGun) {
    GameScaleHarness h;
    h.runWithScene(SpineTestA::createScene());
    h.step();
    SpineTestA* layer = onScreen<SpineTestA>();
    SkeletonAnimation* skeleton = layer->getSkeleton();
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 0.5f);
    EXPECT_TRUE(h.logContains("0 start: walk"));
    // The two steps bracket the moment of the jump: nothing is logged by about 2.7 s, and exactly
    // one line is there by about 3.2 s.
    h.stepSeconds(2.7f);
    EXPECT_FALSE(h.logContains("jumped!"));
    h.stepSeconds(0.5f);
    EXPECT_EQ(h.logCount("jumped!"), 1u);
    EXPECT_EQ(playing(skeleton), "jump");
    engine::spine::Bone* tip = skeleton->findBone("gunTip");
    ASSERT_NE(tip, nullptr);
    // The bone moves with the animation, so the follower is compared on 30 frames in a row; a
    // single frame would not show a position that was copied once or that lags a frame behind. The
    // comparison is exact, with no tolerance.
    for (int frame = 0; frame < 30; ++frame) {
        h.step();
        EXPECT_EQ(layer->getFollower()->getPosition(), engine::Vec2(tip->getWorldX(), tip->getWorldY()));
    }
    // The bone's world position is given in the skeleton's own space. The follower can take it
    // unchanged only because it is a child of the skeleton; under another parent the same numbers
    // would put it elsewhere.
    EXPECT_EQ(layer->getFollower()->getParent(), skeleton);
    EXPECT_FLOAT_EQ(layer->getFollower()->getScale(), 0.5f);
    // Eight more seconds leave time for a later jump, and the count must still be one.
    h.stepSeconds(8);
    EXPECT_EQ(h.logCount("jumped!"), 1u) << "the later jump logs only the start line";
}

TEST(SpineTestBScene, TheStrokeButtonsSwitchTheSwimmerFromTheSetupPose) {
    GameScaleHarness h;
    h.runWithScene(SpineTestB::createScene());
    h.step();
    SpineTestB* layer = onScreen<SpineTestB>();
    SkeletonAnimation* skeleton = layer->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(playing(skeleton), "yongyi_0_normal");
    auto* menu = h.findFirst<engine::Menu>();
    ASSERT_NE(menu, nullptr);
    const auto items = menu->childrenInOrder();
    ASSERT_EQ(items.size(), 4u);
    // The tag doubles as the index into kStrokes, so the order of the menu items, their tags and
    // the rows of that table have to agree.
    for (int tag = 0; tag < 4; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(items[tag]->getTag(), tag);
        h.tapNode(items[tag]);
        EXPECT_EQ(playing(skeleton), SpineTestB::kStrokes[tag].animation);
    }
    // The last stroke first runs for half a second, so that a track time under 0.05 s after the
    // tap can only come from a restart and not from the earlier tap.
    h.stepSeconds(0.5f);
    h.tapNode(items[3]);
    EXPECT_LT(skeleton->getCurrent(0)->getTrackTime(), 0.05f) << "the same stroke starts again";
    // The callback is called directly because no button on the menu carries tag 7; the four items
    // have 0 to 3. It must ignore such a tag, so the track still holds the stroke of tag 3.
    engine::Node* other = engine::Node::create();
    other->setTag(7);
    layer->menuChangeClothesCallback(other);
    EXPECT_EQ(playing(skeleton), "swim_dieyong") << "another tag leaves the track";
}

TEST(SpineTestCScene, EveryTouchPutsTheDrawnDressIntoItsSlot) {
    GameScaleHarness h;
    h.runWithScene(SpineTestC::createScene());
    h.step();
    SkeletonAnimation* skeleton = onScreen<SpineTestC>()->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(playing(skeleton), "hug");
    // Scripted draws make the random dress predictable: 6 and 6 give dress_3 twice, 1 gives
    // dress_2 and 12 gives dress_1. The repeated 6 shows that drawing the dress already worn is
    // allowed.
    engine::Random::instance().script({6, 6, 1, 12});
    for (const char* dress : {"dress_3", "dress_3", "dress_2", "dress_1"}) {
        h.tap({320, 700});
        // The slot is called dress_5 whatever it holds. A change of dress swaps the attachment
        // inside it, so the slot is looked up by its fixed name and the dress by the attachment's
        // name.
        const engine::spine::Slot* slot = skeleton->findSlot("dress_5");
        ASSERT_NE(slot->getAttachment(), nullptr);
        EXPECT_EQ(slot->getAttachment()->getName(), dress);
    }
    EXPECT_TRUE(skeleton->getDebugBonesEnabled()) << "the fourth touch shows the bones again";
}

// The bones used to have no length, so the debug view showed each as a dot.
TEST(SpineTouchCycleScenes, TheDebugBonesAreDrawnAsLinesOfEveryBoneButTheRoot) {
    // The scene and the skeleton are given as functions because neither can be made up front: the
    // scene needs the case's own harness, and the skeleton exists only once that scene is on
    // screen.
    struct Case {
        const char* name;
        std::function<engine::Scene*()> scene;
        std::function<SkeletonAnimation*()> skeleton;
    };
    const Case cases[] = {
        {"SpineTestA", &SpineTestA::createScene, [] { return onScreen<SpineTestA>()->getSkeleton(); }},
        {"SpineTestC", &SpineTestC::createScene, [] { return onScreen<SpineTestC>()->getSkeleton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScaleHarness h;
        h.runWithScene(c.scene());
        h.step();
        SkeletonAnimation* skeleton = c.skeleton();
        ASSERT_NE(skeleton, nullptr);
        // The first touch of the cycle turns the bones on. The step after it renders a frame with
        // them, since lastFrame() is read below.
        h.tap({320, 700});
        ASSERT_TRUE(skeleton->getDebugBonesEnabled());
        h.step();
        std::vector<float> lengths;  // of the red bone lines, in design units
        // Bone lines are told apart from the skeleton's other drawing by having no texture and
        // being pure opaque red. The distance between the first two corners is taken as the length
        // of the line.
        for (const auto& drawn : h.renderer().lastFrame())
            if (drawn.node == skeleton && drawn.texturePath.empty() && drawn.color == engine::Color4B(255, 0, 0, 255))
                lengths.push_back(drawn.corners[0].distance(drawn.corners[1]));
        const size_t bones = skeleton->getSkeleton()->getBones().size();
        // There is one red line per bone, the root included. The root is left out only by the
        // length check that follows.
        ASSERT_EQ(lengths.size(), bones);
        // The limit is 20 units in the skeleton's own space, scaled to the screen because the
        // measured lengths are in design units. At a scale of 0.5 it comes to 10.
        const float least = 20 * skeleton->getScaleX();  // a third of a finger at the least
        // The count must be exactly one less than the number of bones, so the check fails both
        // when a second bone is drawn too short and when the root gets a long line.
        EXPECT_EQ(static_cast<size_t>(std::count_if(lengths.begin(), lengths.end(), [least](float l) { return l >= least; })),
                  bones - 1);
    }
}

// Opens HelloWorld2 and steps it one frame before each test body. Fatal gtest assertions cannot be
// used in a constructor, so the layer is not checked here and a test that wants the check makes it
// itself.
class HelloWorld2Scene : public ::testing::Test {
protected:
    HelloWorld2Scene() {
        h.runWithScene(HelloWorld2::createScene());
        h.step();
        layer = onScreen<HelloWorld2>();
    }
    GameScaleHarness h;
    HelloWorld2* layer = nullptr;
};

// Walks the table from none to idle by tap, to jumping by hop and back to idle by land. A
// condition is looked up in the entry of the current state and names the next state, so the same
// word can work in one state and do nothing in another.
TEST_F(HelloWorld2Scene, TheStateTableSwitchesAnimationsOnItsConditions) {
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCurrentState(), "none");
    EXPECT_EQ(playing(layer->getSkeleton()), "") << "no animation before a change";
    EXPECT_TRUE(h.logContains("idle: { animation_name = idle; hop = jumping; loop = true; tap = waving; }"));

    layer->changeStateWithCondition("hop");
    EXPECT_EQ(layer->getCurrentState(), "none") << "none knows no hop";
    layer->changeStateWithCondition("tap");
    EXPECT_EQ(playing(layer->getSkeleton()), "idle");
    EXPECT_TRUE(layer->getSkeleton()->getCurrent(0)->getLoop());
    // The animation is already set when changeStateWithCondition returns, but the state's name is
    // read only after a frame, once the animation has started. A condition sent before that step
    // could still be judged against the old state.
    h.step();
    EXPECT_EQ(layer->getCurrentState(), "idle") << "on the animation's start";

    // Here the state and its animation have different names: the state is jumping and the
    // animation is jump. The first comes from the hop key of the idle entry, the second from the
    // animation_name of the jumping entry.
    layer->changeStateWithCondition("hop");
    h.step();
    EXPECT_EQ(layer->getCurrentState(), "jumping");
    EXPECT_EQ(playing(layer->getSkeleton()), "jump");
    EXPECT_FALSE(layer->getSkeleton()->getCurrent(0)->getLoop()) << "no loop key reads as false";
    layer->changeStateWithCondition("tap");
    h.step();
    EXPECT_EQ(layer->getCurrentState(), "jumping") << "jumping knows no tap";
    layer->changeStateWithCondition("land");
    h.step();
    EXPECT_EQ(layer->getCurrentState(), "idle");
}

TEST_F(HelloWorld2Scene, AMissingOrMalformedTargetChangesNothing) {
    engine::ValueMap none;
    none["to_missing"] = engine::Value("nowhere");
    none["to_text"] = engine::Value("text_state");
    // This writes into the layer's live table and replaces the whole entry of none, so its former
    // tap condition is gone as well. The two new conditions lead to a state with no entry and to
    // one whose entry is a string.
    layer->stateTable()["none"] = engine::Value(none);
    layer->stateTable()["text_state"] = engine::Value("not a dictionary");
    layer->changeStateWithCondition("to_missing");
    layer->changeStateWithCondition("to_text");
    layer->changeStateWithCondition("no_such_condition");
    h.step();
    EXPECT_EQ(playing(layer->getSkeleton()), "");
    EXPECT_EQ(layer->getCurrentState(), "none");
    EXPECT_TRUE(h.logContains("HelloWorld2: the entry of state text_state is not a dictionary"));
}

TEST_F(HelloWorld2Scene, ATouchInsideTheBalloonsBoxLogsItsNameAndOneOutsideDoesNot) {
    // An empty box would make the taps that are meant to miss prove nothing, so its width is
    // checked first.
    const engine::Rect box = layer->getSkeleton()->getBoundingBox();
    ASSERT_GT(box.size.width, 0);
    h.tap({450, 700});
    EXPECT_EQ(h.logCount("------  Touche Attachment one_balloon_body"), 1u);
    h.tap({450, 700});
    EXPECT_EQ(h.logCount("------  Touche Attachment one_balloon_body"), 2u) << "once per touch";
    // The first two points share one coordinate with the hit at (450, 700), so each axis is tested
    // by itself; the third differs in both. The count leaves out the attachment's name, so a hit
    // on any other attachment would show up too.
    for (const engine::Vec2 outside : {engine::Vec2(100, 700), engine::Vec2(450, 900), engine::Vec2(320, 250)}) {
        h.tap(outside);
        EXPECT_EQ(h.logCount("Touche Attachment"), 2u) << outside.x << ", " << outside.y;
    }
    EXPECT_TRUE(layer->getSkeleton()->getDebugSlotsEnabled());
}

TEST(LabelTestScene, TheClockLabelTakesANewColourEveryFrameAndTiltsAreLogged) {
    GameScaleHarness h;
    engine::Scene* scene = LabelTest::createScene();
    // The layer is taken from the scene's children, and not from the screen, because the label is
    // read below before any frame has been stepped.
    ASSERT_FALSE(scene->childrenInOrder().empty());
    auto* layer = dynamic_cast<LabelTest*>(scene->childrenInOrder().front());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getLabel(), nullptr);
    h.runWithScene(scene);
    EXPECT_EQ(layer->getLabel()->getString(), "0123456789m") << "until the first frame";
    ASSERT_TRUE(h.stepUntil([&] { return layer->getLabel()->getString() != "0123456789m"; }, 5));
    const std::string first = layer->getLabel()->getString();
    EXPECT_EQ(first, std::to_string(engine::Clock::instance().nowSeconds()) + "m");
    const engine::Color3B before = layer->getLabel()->getColor();
    h.step();
    const engine::Color3B after = layer->getLabel()->getColor();
    EXPECT_EQ(layer->getLabel()->getString(), first) << "the same second";
    // One differing channel is enough, since a new colour may share the other two with the old
    // one.
    EXPECT_TRUE(before.r != after.r || before.g != after.g || before.b != after.b);
    // These values have exact binary forms, so the six printed decimals carry no rounding.
    h.tilt(0.25, -0.5, -1);
    EXPECT_TRUE(h.logContains("acc: x = 0.250000, y = -0.500000, z = -1.000000"));
    EXPECT_EQ(layer->getLabel()->getScale(), 2.0f);
}

TEST(LabelTestScene, TheDoubledTenDigitClockFitsTheDesignWidth) {
    GameScaleHarness h;
    h.runWithScene(LabelTest::createScene());
    h.step();
    engine::Label* label = onScreen<LabelTest>()->getLabel();
    // The length is checked first because the box is only worth measuring once the real clock text
    // is in place.
    ASSERT_EQ(label->getString().size(), 11u) << "ten digits and the m";
    const engine::Rect box = label->getBoundingBox();  // the layer is the screen
    EXPECT_GT(box.size.width, 300) << "still a clock one can read";
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), engine::Director::getInstance()->getVisibleSize().width);
}

} // namespace
