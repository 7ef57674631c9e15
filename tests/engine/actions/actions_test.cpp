// What each action does to its node: halfway and at the end, from the state the node has when
// the action starts; reverses, copies, and factories given bad input.
#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/ActionBlink.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionTint.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {

using ActionsTest = actions_test::ActionsTest;

// Every case runs a 0.2 s action (12 frames after the first) and looks at the node halfway
// (after the first step and 6 more) and at the end.
struct EffectCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> halfway;
    std::function<void(Node*)> end;
};

TEST_F(ActionsTest, EachActionChangesItsNodeFromItsStartState) {
    const EffectCase cases[] = {
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveBy::create(0.2f, Vec2(100, -40)); },
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(60, 0), 1e-3f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, -20)); }},
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(0.2f, Vec2(30, 40)); },
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(20, 30), 1e-4f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, 40)); }},
        {"ScaleTo uniform", [](Node* n) { n->setScale(2); }, [] { return ScaleTo::create(0.2f, 1.0f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-4f); EXPECT_NEAR(n->getScaleY(), 1.5f, 1e-4f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.0f); EXPECT_EQ(n->getScaleY(), 1.0f); }},
        {"ScaleTo x/y", [](Node*) {}, [] { return ScaleTo::create(0.2f, 3.0f, -1.0f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 2.0f, 1e-4f); EXPECT_NEAR(n->getScaleY(), 0.0f, 1e-4f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), -1.0f); }},
        {"ScaleBy", [](Node* n) { n->setScale(2, 4); }, [] { return ScaleBy::create(0.2f, 1.5f, 0.5f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 2.5f, 1e-4f); EXPECT_NEAR(n->getScaleY(), 3.0f, 1e-4f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), 2.0f); }},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(0.2f, -60); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 0, 1e-3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -30); }},
        {"FadeTo from the current opacity", [](Node* n) { n->setOpacity(100); },
         [] { return FadeTo::create(0.2f, 200); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        {"FadeIn", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [](Node* n) { n->setColor(Color3B(50, 50, 50)); },
         [] { return TintTo::create(0.2f, 250, 50, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(150, 50, 25)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(250, 50, 0)); }},
        {"JumpBy", [](Node* n) { n->setPosition(10, 10); }, [] { return JumpBy::create(0.2f, Vec2(50, 80), 100, 1); },
         // Halfway through its one hop the node is at the hop's top above the straight path.
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(35, 150), 1e-3f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(60, 90)); }},
        {"JumpBy two hops", [](Node*) {}, [] { return JumpBy::create(0.2f, Vec2(0, 0), 40, 2); },
         [](Node* n) { EXPECT_NEAR(n->getPositionY(), 0, 1e-3f); },  // between the hops
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 0)); }},
        {"JumpTo", [](Node* n) { n->setPosition(0.1f, 0.2f); }, [] { return JumpTo::create(0.2f, Vec2(0.7f, 0.3f), 10, 3); },
         [](Node*) {}, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.7f, 0.3f)); }},
        {"Blink restores the visibility it found", [](Node*) {}, [] { return Blink::create(0.2f, 2); },
         [](Node*) {}, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Blink on a hidden node", [](Node* n) { n->setVisible(false); }, [] { return Blink::create(0.2f, 1); },
         [](Node*) {}, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"DelayTime changes nothing", [](Node* n) { n->setPosition(1, 1); }, [] { return DelayTime::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 1)); }, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.setup(node);
        node->runAction(c.make());
        frames(7);
        c.halfway(node);
        frames(6);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.end(node);
    }
}

struct TurnCase {
    float from, to;
    float halfway;  // the short way round, counted from the node's own angle
};

TEST_F(ActionsTest, RotateToTakesTheShortWayAndEndsOnTheAngleAsked) {
    const TurnCase cases[] = {
        {0, 160, 80},  {0, -90, -45},  {350, 10, 360}, {10, 350, 0},   {0, 270, -45},
        {-165, 0, -82.5f}, {720, 30, 735}, {0, 180, 90}, {30, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.2f, c.to));
        frames(7);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3f);
        frames(6);
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(ActionsTest, BlinkHidesTheFirstHalfOfEachBlink) {
    Node* node = addNode();
    node->runAction(Blink::create(0.4f, 2));  // 24 frames after the first, 12 per blink
    // frame -> visible, away from the half-blink edges
    const std::pair<int, bool> checks[] = {{2, false}, {5, false}, {10, true}, {12, true},
                                           {14, false}, {17, false}, {22, true}, {25, true}};
    int at = 0;
    for (auto [frameNo, visible] : checks) {
        frames(frameNo - at);
        at = frameNo;
        EXPECT_EQ(node->isVisible(), visible) << "frame " << frameNo;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A node that draws its own way keeps its opacity elsewhere: fades must reach it through the
// virtual setter.
class OpacityRecorder : public Node {
public:
    static OpacityRecorder* create() { return createWithInit<OpacityRecorder>(); }
    void setOpacity(uint8_t opacity) override {
        seen.push_back(opacity);
        Node::setOpacity(opacity);
    }
    std::vector<uint8_t> seen;
};

TEST_F(ActionsTest, FadesReachColourLayersAndOverriddenSetters) {
    auto* veil = LayerColor::create(Color4B(0, 0, 0, 128));
    root_->addChild(veil);
    veil->runAction(Sequence::create(FadeTo::create(0.1f, 0), FadeIn::create(0.1f), nullptr));
    frames(4);
    EXPECT_EQ(veil->getOpacity(), 64);  // halfway from 128 to 0
    frames(3);
    EXPECT_EQ(veil->getOpacity(), 0);
    frames(6);
    EXPECT_EQ(veil->getOpacity(), 255);

    auto* custom = OpacityRecorder::create();
    root_->addChild(custom);
    custom->runAction(FadeOut::create(0.05f));
    frames(4);
    EXPECT_EQ(custom->seen, (std::vector<uint8_t>{255, 170, 85, 0}));
}

TEST_F(ActionsTest, RelativeMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.2f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.1f, Vec2(0, 50)));
    frames(7);
    node->setPosition(node->getPosition() + Vec2(0, 1000));  // a drag in the middle
    frames(6);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 1050), 1e-3f));
}

TEST_F(ActionsTest, ShowHideAndCallbacks) {
    Node* node = addNode();
    int captured = 0;
    Node* given = nullptr;
    node->runAction(Sequence::create(Hide::create(), CallFunc::create([&captured, value = 42] { captured = value; }),
                                     CallFuncN::create([&given](Node* n) { given = n; }), nullptr));
    frame();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(captured, 42);
    EXPECT_EQ(given, node);
    node->runAction(Show::create());
    frame();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, ReversesUndoAndCopiesRunAlone) {
    Node* node = addNode();
    node->setPosition(5, 5);
    auto* there = Sequence::create(MoveBy::create(0.1f, Vec2(30, 0)), RotateBy::create(0.1f, 45),
                                   ScaleBy::create(0.1f, 2.0f), FadeOut::create(0.1f), nullptr);
    auto* back = there->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(there, back, nullptr));
    framesUntilDone(node);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(5, 5), 1e-4f));
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getOpacity(), 255);

    // A copy is independent of its original: both run at once on two nodes.
    auto* original = Repeat::create(Spawn::create(MoveBy::create(0.1f, Vec2(1, 0)), JumpBy::create(0.1f, Vec2(), 5, 1),
                                                  nullptr),
                                    2);
    auto* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(original);
    b->runAction(copy);
    framesUntilDone(a);
    EXPECT_TRUE(a->getPosition().fuzzyEquals(Vec2(2, 0), 1e-4f));
    EXPECT_TRUE(b->getPosition().fuzzyEquals(Vec2(2, 0), 1e-4f));

    // Absolute actions have no reverse, and say so.
    harness_->clearLog();
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2()), nullptr)->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1, 0.0f)->reverse(), nullptr);
    EXPECT_EQ(logCount(), 4u);
}

TEST_F(ActionsTest, FailedStepInASequenceIsLeftOutAndTheRestRuns) {
    Node* node = addNode();
    bool reached = false;
    FiniteTimeAction* failed = Repeat::create(nullptr, 2);
    EXPECT_EQ(failed, nullptr);
    auto* sequence = Sequence::create(DelayTime::create(0.05f), failed, CallFunc::create([&] { reached = true; }), nullptr);
    EXPECT_EQ(sequence->getActions().size(), 2u);
    node->runAction(sequence);
    frames(4);
    EXPECT_TRUE(reached);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionsTest, NegativeDurationCountsAsZero) {
    Node* node = addNode();
    node->runAction(MoveTo::create(-1, Vec2(3, 4)));
    frame();
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
