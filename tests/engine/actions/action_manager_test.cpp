// The action manager: order of steps, removals and additions during a pass, pausing by
// target and per action, tags, and nodes that remove themselves from their own callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;
using actions_test::Probe;

namespace {

// A node that reports its destruction, to prove who kept it alive and for how long.
class TrackedNode : public Node {
public:
    static TrackedNode* create(bool* destroyed) {
        auto* node = new TrackedNode();
        node->init();
        node->destroyed_ = destroyed;
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class ActionManagerTest : public actions_test::ActionsTest {
protected:
    // Names of the probes that stepped in the last frame, in order.
    std::vector<std::string> steppedIn(unsigned frame) const {
        std::vector<std::string> names;
        for (const auto& e : events_) {
            if (e.frame == frame && e.progress >= 0) names.push_back(e.name);
        }
        return names;
    }
    Probe* probe(const std::string& name, float duration = 10) {
        return Probe::create(duration, &events_, name, &frameNumber_);
    }

    std::vector<Probe::Event> events_;
};

TEST_F(ActionManagerTest, ActionsStepInTheOrderTheyWereRun) {
    Node* first = addNode();
    Node* second = addNode();
    second->runAction(probe("s1"));
    first->runAction(probe("f1"));
    second->runAction(probe("s2"));
    first->runAction(probe("f2"));
    frames(2);
    // Targets in the order they got their first action; each target's actions in run order.
    EXPECT_EQ(steppedIn(1), (std::vector<std::string>{"s1", "s2", "f1", "f2"}));
    EXPECT_EQ(steppedIn(2), steppedIn(1));
}

struct MidPassChange {
    const char* what;
    // Runs inside b's callback step; the fixture's nodes and probes are passed in.
    std::function<void(Node* own, Node* other, Action* a, Action* c)> change;
    std::vector<std::string> frame1;
    std::vector<std::string> frame2;
};

TEST_F(ActionManagerTest, RemovalsDuringAPassAreSafe) {
    const MidPassChange cases[] = {
        {"stop an earlier sibling", [](Node* own, Node*, Action* a, Action*) { own->stopAction(a); },
         {"a", "c", "o"}, {"c", "o"}},
        {"stop a later sibling", [](Node* own, Node*, Action*, Action* c) { own->stopAction(c); },
         {"a", "o"}, {"a", "o"}},
        {"stop all own actions", [](Node* own, Node*, Action*, Action*) { own->stopAllActions(); },
         {"a", "o"}, {"o"}},
        {"stop the other node's actions", [](Node*, Node* other, Action*, Action*) { other->stopAllActions(); },
         {"a", "c"}, {"a", "c"}},
        {"remove own node", [](Node* own, Node*, Action*, Action*) { own->removeFromParentAndCleanup(true); },
         {"a", "o"}, {"o"}},
        {"stop everything", [this](Node*, Node*, Action*, Action*) { manager_->removeAllActions(); },
         {"a"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events_.clear();
        frameNumber_ = 0;
        Node* own = addNode();
        Node* other = addNode();
        Action* a = own->runAction(probe("a"));
        Action* callback = nullptr;
        Action* later = nullptr;
        callback = own->runAction(CallFunc::create([&, own, other] { c.change(own, other, a, later); }));
        later = own->runAction(probe("c"));
        other->runAction(probe("o"));
        ASSERT_NE(callback, nullptr);
        frames(2);
        EXPECT_EQ(steppedIn(1), c.frame1);
        EXPECT_EQ(steppedIn(2), c.frame2);
        manager_->removeAllActions();
    }
}

TEST_F(ActionManagerTest, NodeRemovingItselfFromItsOwnCallbackLivesUntilTheStepEnds) {
    bool destroyed = false;
    auto* node = TrackedNode::create(&destroyed);
    root_->addChild(node);
    bool sawRunningAfterRemoval = false;
    node->runAction(Sequence::create(
        CallFunc::create([node, &destroyed, &sawRunningAfterRemoval] {
            node->removeFromParent();
            // The parent has let go; the step's own reference keeps the node usable here.
            sawRunningAfterRemoval = !destroyed;
            node->setPosition(1, 2);
        }),
        MoveBy::create(0.1f, Vec2(5, 5)), nullptr));
    AutoreleasePool::current().clear();  // only the parent and the manager hold it now
    frame();
    EXPECT_TRUE(sawRunningAfterRemoval);
    EXPECT_TRUE(destroyed);  // gone once the pass is over
    EXPECT_EQ(manager_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallFuncNRemovingItsNodeInsideARepeat) {
    bool destroyed = false;
    auto* node = TrackedNode::create(&destroyed);
    root_->addChild(node);
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.05f), CallFuncN::create([&calls](Node* n) {
            ++calls;
            n->removeFromParentAndCleanup(true);
        }),
        nullptr)));
    AutoreleasePool::current().clear();
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(destroyed);
}

// Stopping the actions of many nodes between frames (enough to squeeze the target list) leaves
// the others stepping in the order they were run; the manager lets go of a stopped node at
// once, and a node given an action again steps after the rest.
TEST_F(ActionManagerTest, StoppingManyNodesBetweenFramesKeepsTheOthersInOrder) {
    constexpr int kNodes = 200;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = addNode();
        node->runAction(probe("p" + std::to_string(i)));
        nodes.push_back(node);
    }
    frame();  // the pool drains: the scene and the manager hold each node
    std::vector<std::string> want;
    for (int i = 0; i < kNodes; ++i) {
        if (i % 4 != 3) {
            nodes[i]->stopAllActions();
            EXPECT_EQ(nodes[i]->getReferenceCount(), 1u) << i;  // only the scene's now
        } else {
            want.push_back("p" + std::to_string(i));
        }
    }
    EXPECT_EQ(manager_->getNumberOfRunningActions(), want.size());
    Node* again = addNode();
    again->runAction(probe("again"));
    want.push_back("again");
    frame();
    EXPECT_EQ(steppedIn(frameNumber_), want);
    for (int i = 3; i < kNodes; i += 4) nodes[i]->stopAllActions();
}

TEST_F(ActionManagerTest, RemoveSelfInsideASequence) {
    bool destroyed = false;
    auto* node = TrackedNode::create(&destroyed);
    root_->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                     CallFunc::create([&after] { after = true; }), nullptr));
    AutoreleasePool::current().clear();
    frames(4);
    EXPECT_FALSE(after);  // the removal cleaned the node up, which stopped the sequence
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(root_->getChildrenCount(), 0u);
}

// Once a step has stopped its node's actions (directly, or by cleaning the node up) the
// composite that holds it steps nothing more, in that frame or later, however it is nested.
TEST_F(ActionManagerTest, AStepThatStopsItsNodeEndsEveryCompositeAroundIt) {
    using Make = std::function<Action*(std::function<void()> stopper, std::function<void()> later)>;
    auto call = [](std::function<void()> f) { return CallFunc::create(std::move(f)); };
    const struct {
        const char* name;
        bool cleanup;  // else stopAllActions
        Make make;
    } cases[] = {
        {"sequence, cleanup", true, [&](auto s, auto l) { return Sequence::create(call(s), call(l), nullptr); }},
        {"sequence, stop", false, [&](auto s, auto l) { return Sequence::create(call(s), call(l), nullptr); }},
        {"spawn, cleanup", true, [&](auto s, auto l) { return Spawn::create(call(s), call(l), nullptr); }},
        {"spawn, stop", false, [&](auto s, auto l) { return Spawn::create(call(s), call(l), nullptr); }},
        {"sequence in a sequence", true,
         [&](auto s, auto l) {
             return Sequence::create(Sequence::create(call(s), call(l), nullptr), call(l), nullptr);
         }},
        {"spawn in a sequence after a wait", false,
         [&](auto s, auto l) {
             return Sequence::create(DelayTime::create(0.05f), Spawn::create(call(s), call(l), nullptr),
                                     call(l), nullptr);
         }},
        {"repeat", false, [&](auto s, auto l) { return Repeat::create(Sequence::create(call(s), call(l), nullptr), 3); }},
        {"repeat of an instant step", true, [&](auto s, auto) { return Repeat::create(call(s), 3); }},
        {"repeat forever", false,
         [&](auto s, auto l) {
             return RepeatForever::create(Sequence::create(DelayTime::create(0.05f), call(s), call(l), nullptr));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        int stops = 0, later = 0;
        const bool cleanup = c.cleanup;
        node->runAction(c.make(
            [node, cleanup, &stops] {
                ++stops;
                if (cleanup) node->removeFromParentAndCleanup(true);
                else node->stopAllActions();
            },
            [&later] { ++later; }));
        frames(8);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(later, 0);
        EXPECT_EQ(manager_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionManagerTest, ActionRunDuringAPass) {
    Node* early = addNode();
    Node* own = addNode();
    early->runAction(probe("early"));
    own->runAction(CallFunc::create([&, this, own, early] {
        own->runAction(probe("ownNew"));
        early->runAction(probe("earlyNew"));
        Node* fresh = addNode();
        fresh->runAction(probe("freshNew"));
    }));
    frames(2);
    // Appended: the node being stepped and nodes after it see the new action in this pass;
    // a node already passed sees it from the next frame.
    EXPECT_EQ(steppedIn(1), (std::vector<std::string>{"early", "ownNew", "freshNew"}));
    EXPECT_EQ(steppedIn(2), (std::vector<std::string>{"early", "earlyNew", "ownNew", "freshNew"}));
}

TEST_F(ActionManagerTest, ActionRunAfterPauseStillRuns) {
    Node* node = addNode();
    node->runAction(probe("before"));
    frame();
    node->pause();
    node->runAction(probe("after"));
    frames(2);
    EXPECT_EQ(steppedIn(2), (std::vector<std::string>{"after"}));
    EXPECT_EQ(steppedIn(3), (std::vector<std::string>{"after"}));
    node->resume();
    frame();
    EXPECT_EQ(steppedIn(4), (std::vector<std::string>{"before", "after"}));
}

TEST_F(ActionManagerTest, NodeThatIsNotRunningStartsItsActionsWhenItEnters) {
    Node* loose = Node::create();
    loose->runAction(probe("p"));
    frames(3);
    EXPECT_TRUE(steppedIn(3).empty());
    root_->addChild(loose);
    frame();
    ASSERT_EQ(steppedIn(4), (std::vector<std::string>{"p"}));
    EXPECT_EQ(events_.back().progress, 0.0f);  // its first step shows progress 0
    loose->removeFromParentAndCleanup(false);  // exit pauses
    frame();
    EXPECT_TRUE(steppedIn(5).empty());
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* one = probe("one");
    Action* two = probe("two");
    Action* three = probe("three");
    one->setTag(7);
    two->setTag(7);
    three->setTag(9);
    node->runAction(one);
    node->runAction(two);
    node->runAction(three);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7), one);
    EXPECT_EQ(node->getActionByTag(8), nullptr);

    node->stopActionByTag(7);  // the first with the tag only
    EXPECT_EQ(node->getActionByTag(7), two);
    node->stopActionByTag(42);  // a miss does nothing
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    node->runAction(probe("four"))->setTag(7);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getActionByTag(9), three);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frame();
    EXPECT_TRUE(steppedIn(1).empty());
}

TEST_F(ActionManagerTest, BadCallsAreRefusedQuietly) {
    Node* node = addNode();
    Action* p = probe("p");
    node->runAction(p);
    manager_->addAction(p, node, false);  // the same action twice on one node
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    manager_->addAction(nullptr, node, false);
    manager_->addAction(probe("q"), nullptr, false);
    EXPECT_EQ(manager_->getActionByTag(Action::INVALID_TAG, node), nullptr);
    manager_->removeAction(probe("never run"));
    manager_->removeAllActionsFromTarget(Node::create());
    EXPECT_EQ(manager_->getNumberOfRunningActions(), 1u);
    EXPECT_GT(logCount(), 0u);
}

TEST_F(ActionManagerTest, FinishedActionIsStoppedAndReleased) {
    Node* node = addNode();
    Probe* p = probe("p", 0.05f);
    p->retain();
    node->runAction(p);
    frames(4);
    EXPECT_TRUE(p->isDone());
    EXPECT_EQ(p->getTarget(), nullptr);
    EXPECT_EQ(events_.back().progress, -1.0f);  // stop() came last
    AutoreleasePool::current().clear();
    EXPECT_EQ(p->getReferenceCount(), 1u);  // the manager let go
    p->release();
}

} // namespace

// A node keeps a link to its entry in one manager; a second manager finds its own entry for
// the same node by address, and each stops only what it runs.
TEST_F(ActionManagerTest, ASecondManagerKeepsItsOwnActionsOfTheSameNode) {
    Node* node = addNode();
    auto* other = new ActionManager();
    node->runAction(probe("director's"));
    other->addAction(probe("other's"), node, false);
    EXPECT_EQ(manager_->getNumberOfRunningActionsInTarget(node), 1u);
    EXPECT_EQ(other->getNumberOfRunningActionsInTarget(node), 1u);

    manager_->removeAllActionsFromTarget(node);  // the linked entry goes; the other stays
    EXPECT_EQ(manager_->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(other->getNumberOfRunningActionsInTarget(node), 1u);
    node->runAction(probe("director's again"));  // takes the free link back
    EXPECT_EQ(manager_->getNumberOfRunningActionsInTarget(node), 1u);

    other->update(1.0f / 60);
    EXPECT_EQ(steppedIn(frameNumber_), std::vector<std::string>{"other's"});
    other->removeAllActionsFromTarget(node);
    EXPECT_EQ(other->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(manager_->getNumberOfRunningActionsInTarget(node), 1u);
    other->release();
}
