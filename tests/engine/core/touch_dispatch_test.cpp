// Touch dispatch order and claiming: topmost-drawn first across sibling layers, negative z and
// global z, the notification node ahead of the scene, fixed priorities, swallowing versus
// claiming, all-at-once listeners last, and who gets nothing (covered scenes, paused nodes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionFade.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"
#include "engine/core/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class TouchOrder : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        h.runWithScene(scene);
        h.step();
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A one-by-one listener that records its name on every phase.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name);
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    engine::testing::Harness h;
    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

TEST_F(TouchOrder, TopmostDrawnFirstAcrossSiblingsNegativeZAndGlobalZ) {
    Node* lower = child(scene, 0);
    Node* upper = child(scene, 1);
    Node* underLower = child(lower, -1);  // drawn below its parent
    Node* lifted = child(lower, 0);
    listen(lower, "lower");
    listen(upper, "upper");
    listen(underLower, "under lower");
    listen(lifted, "lifted");
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper", "lifted", "lower", "under lower"}));
    h.touchUp({10, 10});
    take();
    lifted->setGlobalZOrder(10);
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"lifted", "upper", "lower", "under lower"}));
}

// The order is reused from event to event, but never past a change: a reorder, a global z, an
// added or removed node or listener between two touches of one frame takes effect at once.
TEST_F(TouchOrder, TheOrderFollowsChangesMadeBetweenTwoTouchesOfOneFrame) {
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    listen(a, "a");
    listen(b, "b");
    auto touchOf = [&](EventTouch::EventCode code) {
        Touch* t = new Touch();
        t->setTouchInfo(0, Vec2(10, 950), Vec2(10, 10));
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({t});
        dispatcher()->dispatchTouchEvent(&event);
        t->release();
    };
    auto tap = [&] {
        touchOf(EventTouch::EventCode::BEGAN);
        touchOf(EventTouch::EventCode::ENDED);
        std::vector<std::string> began;
        for (const std::string& c : take())
            if (c.find(' ') == std::string::npos) began.push_back(c);
        return began;
    };
    EXPECT_EQ(tap(), (std::vector<std::string>{"b", "a"}));
    a->setLocalZOrder(2);
    EXPECT_EQ(tap(), (std::vector<std::string>{"a", "b"}));
    b->setGlobalZOrder(1);
    EXPECT_EQ(tap(), (std::vector<std::string>{"b", "a"}));
    Node* c = child(a, 0);
    listen(c, "c");
    EXPECT_EQ(tap(), (std::vector<std::string>{"b", "c", "a"}));
    a->removeFromParentAndCleanup(false);  // c goes with it, their listeners stay registered
    EXPECT_EQ(tap(), (std::vector<std::string>{"b"}));
    scene->addChild(a, -1);
    EXPECT_EQ(tap(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(TouchOrder, TwoListenersOnOneNodeAreAskedInTheOrderAdded) {
    Node* n = child(scene);
    listen(n, "first");
    listen(n, "second");
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(TouchOrder, FixedPrioritiesGoAroundTheSceneGraphByNumber) {
    listen(child(scene), "graph");
    for (int p : {5, -3, 2, -7}) {
        EventListenerTouchOneByOne* l = listen(nullptr, "fixed " + std::to_string(p));
        dispatcher()->addEventListenerWithFixedPriority(l, p);
    }
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"fixed -7", "fixed -3", "graph", "fixed 2", "fixed 5"}));
}

TEST_F(TouchOrder, TheNotificationNodesRunningSubtreeIsAskedAheadOfTheScene) {
    Node* top = child(scene, 100);
    listen(top, "scene top");
    Node* notification = Node::create();
    Director::getInstance()->setNotificationNode(notification);
    Node* overlay = child(notification);
    listen(overlay, "overlay");
    h.touchDown({10, 10});
    // The engine never enters the notification node: its overlays are not running yet.
    EXPECT_EQ(take(), (std::vector<std::string>{"scene top"}));
    h.touchUp({10, 10});
    take();
    overlay->onEnter();  // an overlay enters its host by hand
    h.touchDown({20, 20});
    EXPECT_EQ(take(), (std::vector<std::string>{"overlay", "scene top"}));
    h.touchUp({20, 20});
    // Kept across a scene change.
    h.replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(Director::getInstance()->getNotificationNode(), notification);
    take();
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"overlay"}));
    overlay->onExit();
}

TEST_F(TouchOrder, SwallowingStopsTheTouchClaimingWithoutSwallowingDoesNot) {
    Node* lower = child(scene, 0);
    Node* upper = child(scene, 1);
    listen(lower, "lower");
    EventListenerTouchOneByOne* top = listen(upper, "upper", true, false);
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { calls.push_back("all " + std::to_string(t.size())); };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper", "lower", "all 1"}));
    h.touchMove({12, 12});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper moved", "lower moved"}));
    h.touchUp({12, 12});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper ended", "lower ended"}));

    top->setSwallowTouches(true);
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper"}));
    h.touchMove({12, 12});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper moved"}));
    h.touchCancel({12, 12});
    EXPECT_EQ(take(), (std::vector<std::string>{"upper cancelled"}));
}

TEST_F(TouchOrder, OnlyAClaimingListenerGetsTheRestOfItsTouch) {
    listen(child(scene, 1), "declines", false);
    listen(child(scene, 0), "claims", true);
    h.drag({10, 10}, {20, 20}, 1);
    EXPECT_EQ(take(), (std::vector<std::string>{"declines", "claims", "claims moved", "claims ended"}));
}

TEST_F(TouchOrder, ListenersOfNodesThatAreNotRunningOrArePausedGetNothing) {
    Node* paused = child(scene);
    listen(paused, "paused");
    paused->pause();
    Node* detached = Node::create();
    detached->retain();
    listen(detached, "detached");
    h.touchDown({10, 10});
    h.touchUp({10, 10});
    EXPECT_TRUE(take().empty());
    paused->resume();
    h.touchDown({10, 10});
    h.touchUp({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"paused", "paused ended"}));
    // The detached node's listener starts when the node enters; its exit pauses it again.
    scene->addChild(detached);
    h.touchDown({10, 10});
    h.touchUp({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"detached", "paused", "detached ended", "paused ended"}));
    detached->removeFromParentAndCleanup(false);
    h.touchDown({10, 10});
    h.touchUp({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"paused", "paused ended"}));
    scene->addChild(detached);
    detached->release();
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"detached", "paused"}));
}

TEST_F(TouchOrder, AllAtOnceListenersSeeOnlyTheTouchesNoOneSwallowed) {
    // Two fingers land in one event; the upper listener claims and swallows only finger 1.
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch* t, Event*) { return t->getID() == 1; };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, child(scene, 1));
    std::vector<int> seen;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) seen.push_back(t->getID());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, child(scene, 0));
    const int ids[] = {0, 1, 2};
    const float xs[] = {10, 20, 30}, ys[] = {10, 20, 30};
    Director::getInstance()->getOpenGLView()->handleTouchesBegin(3, ids, xs, ys);
    h.step();
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
}

TEST_F(TouchOrder, ListenersOfInvisibleNodesStillHear) {
    // Visibility is for drawing; whoever needs it (menus, game buttons) tests it itself.
    Node* hidden = child(scene);
    Node* inner = child(hidden);
    hidden->setVisible(false);
    listen(inner, "inside a hidden node");
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"inside a hidden node"}));
}

TEST_F(TouchOrder, ACoveredSceneGetsNothing) {
    listen(child(scene), "covered");
    Scene* top = Scene::create();
    listen(child(top), "top");
    h.pushScene(top);
    h.step();
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"top"}));
}

TEST_F(TouchOrder, ListenersAddedDuringADispatchWaitRemovedOnesAreNotCalled) {
    Node* upper = child(scene, 1);
    Node* lower = child(scene, 0);
    EventListenerTouchOneByOne* victim = listen(lower, "victim");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("remover");
        if (victim) {
            dispatcher()->removeEventListener(victim);
            victim = nullptr;
            listen(upper, "newcomer");
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, upper);
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"remover"}));
    h.touchUp({10, 10});
    h.touchDown({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"remover", "newcomer"}));
}

TEST_F(TouchOrder, AListenerMayRemoveItsOwnNodeAndListenerMidTouch) {
    Node* n = child(scene);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [n](Touch*, Event*) { n->removeFromParent(); };
    l->onTouchEnded = [this](Touch*, Event*) { calls.push_back("ended after removal"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.step();  // only the scene holds the node now
    h.drag({10, 10}, {20, 20}, 2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A node that outlives a reset drops its listener through the new dispatcher: that one leaves
// alone what it does not hold, and the old one still holds and lets go of it.
TEST(DispatcherOwnership, ADispatcherLeavesAloneAListenerRegisteredWithAnother) {
    engine::testing::Harness h;
    auto* first = new EventDispatcher();
    auto* second = new EventDispatcher();
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [](EventKeyboard::KeyCode, Event*) {};
    listener->retain();  // the caller's own, as a layer keeps one
    first->addEventListenerWithFixedPriority(listener, 1);
    second->removeEventListener(listener);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_EQ(first->listenerCount(), 1u);
    first->release();  // lets go of its reference
    second->release();
    EXPECT_FALSE(listener->isRegistered());
    listener->release();
}

// One node with a listener in each of two dispatchers: each sees and removes only its own, and
// the node's destruction takes both out, so neither is left pointing at a freed node.
TEST(DispatcherOwnership, ANodesListenersInTwoDispatchersGoWithTheNode) {
    engine::testing::Harness h;
    EventDispatcher* director = Director::getInstance()->getEventDispatcher();
    auto* other = new EventDispatcher();
    Node* node = Node::create();
    node->retain();
    auto listen = [node](EventDispatcher* d) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return false; };
        d->addEventListenerWithSceneGraphPriority(l, node);
    };
    listen(director);
    listen(other);
    listen(other);
    EXPECT_TRUE(director->hasListenersForTarget(node));
    EXPECT_TRUE(other->hasListenersForTarget(node));
    director->removeEventListenersForTarget(node);
    EXPECT_FALSE(director->hasListenersForTarget(node));
    EXPECT_EQ(other->listenerCount(), 2u);
    listen(director);
    h.step();  // the pool lets go of the listeners: the dispatchers hold them now
    node->release();  // frees the node
    EXPECT_EQ(director->listenerCount(), 0u);
    EXPECT_EQ(other->listenerCount(), 0u);
    other->release();
}

// A node held only by its running action when the director resets: the old action manager
// lets go of it while the old dispatcher still lists the node's listener, so the node takes the
// listener off that dispatcher as it goes, and the old one later finds nothing of it to read.
TEST(DispatcherOwnership, ANodeThatAResetLetsGoLeavesNoListenerInTheOldDispatcher) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->retain();
    {
        engine::testing::Harness h;
        Node* node = Node::create();  // never entered: its action and listener wait, paused
        node->runAction(FadeTo::create(1.0f, 0));
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        AutoreleasePool::current().clear();  // the action keeps the node
    }  // the reset: actions first, then listeners
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getReferenceCount(), 1u) << "only our own reference is left";
    listener->release();
}

TEST(TouchLocation, ViewAndGlCoordinatesAndThePreviousPoint) {
    engine::testing::Harness::Options o;
    o.frameSize = Size(320, 480);  // half the design size: one view pixel is two design units
    engine::testing::Harness h(o);
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    h.runWithScene(scene);
    h.step();
    std::vector<std::pair<Vec2, Vec2>> seen;  // GL, view
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.emplace_back(t->getLocation(), t->getLocationInView());
        return true;
    };
    Vec2 moved, previous, movedView;
    l->onTouchMoved = [&](Touch* t, Event*) {
        moved = t->getLocation();
        previous = t->getPreviousLocation();
        movedView = t->getLocationInView();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.touchDown({100, 900});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, Vec2(100, 900));
    EXPECT_EQ(seen[0].second, Vec2(50, 30));  // pixels from the top-left
    h.touchMove({120, 880});
    EXPECT_EQ(moved, Vec2(120, 880));
    EXPECT_EQ(previous, Vec2(100, 900));
    EXPECT_EQ(movedView, Vec2(60, 40));
    EXPECT_EQ(Director::getInstance()->convertToGL(Vec2(60, 40)), Vec2(120, 880));
}

} // namespace
