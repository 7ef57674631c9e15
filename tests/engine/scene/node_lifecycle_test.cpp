// Lifetime, running, pause and cleanup: what enters when, what a node that is not running
// may do, what pause() freezes, and that cleanup is for good. Also the self-removal cases:
// a node may remove (and so free) itself from inside its own timer, update, action step and
// touch handler, and go on using itself until the callback returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

std::vector<std::string> g_events;

class Probe : public Node {
public:
    static Probe* make(const std::string& name) {
        auto* p = new Probe();
        p->init();
        p->setName(name);
        p->autorelease();
        return p;
    }
    static inline int alive = 0;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    void onEnter() override {
        g_events.push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        g_events.push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        g_events.push_back("cleanup " + getName());
        Node::cleanup();
    }
    void update(float) override {
        ++updates;
        if (onUpdate) onUpdate(this);
    }
    int updates = 0;
    std::function<void(Probe*)> onUpdate;
};

// An action that never ends and calls back on every step.
class StepProbe : public Action {
public:
    static StepProbe* make(std::function<void(Node*)> onStep = {}) {
        auto* a = new StepProbe();
        a->onStep_ = std::move(onStep);
        a->autorelease();
        return a;
    }
    void step(float) override {
        ++steps;
        if (onStep_) onStep_(getTarget());
    }
    bool isDone() const override { return false; }
    int steps = 0;

private:
    std::function<void(Node*)> onStep_;
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        scene = Scene::create();
        h.runWithScene(scene);
        h.step();
    }
    engine::testing::Harness h;
    Scene* scene = nullptr;
};

TEST_F(Lifecycle, FactoryObjectsLiveUntilTheFrameEndsUnlessSomeoneHoldsThem) {
    Probe* kept = Probe::make("kept");
    Probe::make("dropped");
    scene->addChild(kept);
    EXPECT_EQ(Probe::alive, 2);
    h.step();
    EXPECT_EQ(Probe::alive, 1);
    kept->removeFromParent();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Lifecycle, AddingToARunningParentEntersAtOnceAndEnterRecurses) {
    Probe* parent = Probe::make("parent");
    parent->addChild(Probe::make("child"));
    EXPECT_TRUE(g_events.empty());  // a parent that is not running enters nothing
    scene->addChild(parent);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(parent->isRunning());
    g_events.clear();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"exit parent", "exit child"}));
}

// Only what entered exits: a child that an earlier sibling's onEnter removes before its own
// turn never entered, so it gets no onExit (and its cleanup still runs).
TEST_F(Lifecycle, AChildRemovedByASiblingsEnterBeforeItsTurnDoesNotExit) {
    class EnterRemover : public Node {
    public:
        Node* victim = nullptr;
        void onEnter() override {
            Node::onEnter();
            g_events.push_back("enter remover");
            if (victim) victim->removeFromParent();
        }
    };
    Probe* parent = Probe::make("parent");
    auto* remover = new EnterRemover();
    remover->init();
    remover->autorelease();
    Probe* late = Probe::make("late");
    parent->addChild(remover, 0);
    parent->addChild(late, 1);
    remover->victim = late;
    scene->addChild(parent);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter parent", "enter remover", "cleanup late"}));
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(Lifecycle, TimersAndUpdatesOfANodeThatIsNotRunningWaitForItToEnter) {
    Probe* p = Probe::make("p");
    p->retain();
    int fired = 0;
    p->schedule([&](float) { ++fired; }, 0, "tick");
    p->scheduleUpdate();
    StepProbe* action = StepProbe::make();
    p->runAction(action);
    h.step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(action->steps, 0);
    scene->addChild(p);
    h.step(3);
    EXPECT_GT(fired, 0);
    EXPECT_GT(p->updates, 0);
    EXPECT_GT(action->steps, 0);
    p->release();
}

TEST_F(Lifecycle, ExitPausesAndEnterResumes) {
    Probe* p = Probe::make("p");
    scene->addChild(p);
    p->retain();
    int fired = 0;
    p->schedule([&](float) { ++fired; }, 0, "tick");
    p->scheduleUpdate();
    StepProbe* action = StepProbe::make();
    p->runAction(action);
    h.step(2);
    const int before = fired, updates = p->updates, steps = action->steps;
    p->removeFromParentAndCleanup(false);
    h.step(3);
    EXPECT_EQ(fired, before);
    EXPECT_EQ(p->updates, updates);
    EXPECT_EQ(action->steps, steps);
    scene->addChild(p);
    h.step(2);
    EXPECT_GT(fired, before);
    EXPECT_GT(p->updates, updates);
    EXPECT_GT(action->steps, steps);
    p->release();
}

TEST_F(Lifecycle, PauseFreezesWhatTheNodeHasButLaterAdditionsRun) {
    Probe* p = Probe::make("p");
    scene->addChild(p);
    int early = 0, late = 0;
    p->schedule([&](float) { ++early; }, 0, "early");
    StepProbe* earlyAction = StepProbe::make();
    p->runAction(earlyAction);
    h.step(2);
    const int earlyBefore = early;
    const int earlyStepsBefore = earlyAction->steps;
    p->pause();
    p->schedule([&](float) { ++late; }, 0, "late");
    StepProbe* lateAction = StepProbe::make();
    p->runAction(lateAction);
    h.step(3);
    EXPECT_EQ(early, earlyBefore);
    EXPECT_EQ(earlyAction->steps, earlyStepsBefore);
    EXPECT_GT(late, 0);
    EXPECT_GT(lateAction->steps, 0);  // an action run after pause() still runs
    p->resume();
    h.step();
    EXPECT_GT(early, earlyBefore);
}

TEST_F(Lifecycle, CleanupStopsEverythingOfTheNodeAndItsDescendantsForGood) {
    Probe* parent = Probe::make("parent");
    Probe* child = Probe::make("child");
    parent->addChild(child);
    scene->addChild(parent);
    parent->retain();
    int fired = 0, touched = 0;
    child->schedule([&](float) { ++fired; }, 0, "tick");
    child->scheduleUpdate();
    StepProbe* action = StepProbe::make();
    action->retain();
    child->runAction(action);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { ++touched; return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);

    parent->removeFromParent();  // with cleanup
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_FALSE(Director::getInstance()->getEventDispatcher()->hasListenersForTarget(child));
    scene->addChild(parent);  // entering again does not bring them back
    fired = 0;
    const int updates = child->updates, steps = action->steps;
    h.step(3);
    h.tap({5, 5});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(child->updates, updates);
    EXPECT_EQ(action->steps, steps);
    EXPECT_EQ(touched, 0);
    action->release();
    parent->release();
}

TEST_F(Lifecycle, ANodeMayRemoveAndFreeItselfInsideItsOwnCallbacks) {
    // Each callback removes its node and then goes on using it, as game code does: the
    // dispatch's own reference must keep the node alive until the callback returns.
    struct Case {
        const char* name;
        std::function<void(Probe*, std::function<void(Probe*)>)> arm;
        std::function<void()> drive;
    };
    engine::testing::Harness* hp = &h;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const Case cases[] = {
        {"timer", [](Probe* p, auto self) { p->schedule([p, self](float) { self(p); }, 0, "t"); },
         [hp] { hp->step(2); }},
        {"once", [](Probe* p, auto self) { p->scheduleOnce([p, self](float) { self(p); }, 0, "t"); },
         [hp] { hp->step(2); }},
        {"update",
         [](Probe* p, auto self) {
             p->onUpdate = self;
             p->scheduleUpdate();
         },
         [hp] { hp->step(2); }},
        {"action step",
         [](Probe* p, auto self) { p->runAction(StepProbe::make([self](Node* t) { self(static_cast<Probe*>(t)); })); },
         [hp] { hp->step(2); }},
        {"touch handler",
         [dispatcher](Probe* p, auto self) {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [p, self](Touch*, Event*) {
                 self(p);
                 return true;
             };
             dispatcher->addEventListenerWithSceneGraphPriority(l, p);
         },
         [hp] { hp->tap({1, 1}); }},
        {"key handler",
         [dispatcher](Probe* p, auto self) {
             auto* l = EventListenerKeyboard::create();
             l->onKeyReleased = [p, self](EventKeyboard::KeyCode, Event*) { self(p); };
             dispatcher->addEventListenerWithSceneGraphPriority(l, p);
         },
         [hp] { hp->pressBack(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = Probe::make(c.name);
        scene->addChild(p);
        int calls = 0;
        bool aliveAfterRemoval = false;
        c.arm(p, [&](Probe* self) {
            if (calls++) return;
            self->removeFromParent();
            aliveAfterRemoval = Probe::alive == 1 && self->getParent() == nullptr;
            self->setName("still usable");
        });
        h.step();  // the factory's deferred release is gone: only the scene holds the probe
        c.drive();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(aliveAfterRemoval);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_EQ(Probe::alive, 0);
    }
}

// (Running actions hold their node, so this case has none.)
TEST_F(Lifecycle, ANodeFreedWithoutCleanupTakesItsTimersAndListenersWithIt) {
    Director* d = Director::getInstance();
    Probe* p = Probe::make("p");
    scene->addChild(p);
    p->schedule([](float) {}, 0, "tick");
    p->scheduleUpdate();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, p);
    const size_t listeners = d->getEventDispatcher()->listenerCount();
    p->removeFromParentAndCleanup(false);
    h.step();  // the factory's reference is gone too: the probe is freed
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(d->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(d->getScheduler()->updateCount(), 0u);
    EXPECT_EQ(d->getEventDispatcher()->listenerCount(), listeners - 1);
    h.step(2);  // and nothing steps a freed node (ASan would see it)
}

TEST_F(Lifecycle, RemovingSiblingsDuringExitIsSafe) {
    Probe* parent = Probe::make("parent");
    Probe* a = Probe::make("a");
    Probe* b = Probe::make("b");
    parent->addChild(a);
    parent->addChild(b);
    scene->addChild(parent);
    // The remover's exit removes b from the parent while the parent walks its children.
    class ExitRemover : public Node {
    public:
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    auto* remover = new ExitRemover();
    remover->init();
    remover->autorelease();
    remover->victim = b;
    parent->addChild(remover, -1);
    parent->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 2u);  // a and the remover; b went
    EXPECT_FALSE(a->isRunning());
}

// A child its sibling's exit removes, and so lets go of for the last time, stays alive until
// the parent's walk has passed it, and is freed once the walk ends: before the call that began
// the walk returns, and only once (ASan sees a use after free or a double free).
TEST_F(Lifecycle, AChildASiblingRemovesDuringAWalkIsFreedWhenTheWalkEnds) {
    class ExitRemover : public Node {
    public:
        Node* victim = nullptr;
        int* aliveAtExit = nullptr;
        void onExit() override {
            Node::onExit();
            if (!victim) return;
            victim->removeFromParent();
            *aliveAtExit = Probe::alive;
        }
    };
    struct Case {
        const char* name;
        bool removeAll;  // the parent's removeAllChildren, or the parent leaving its scene
    };
    for (const Case& c : {Case{"parent leaves", false}, Case{"remove all children", true}}) {
        SCOPED_TRACE(c.name);
        Probe* parent = Probe::make("parent");
        Probe* victim = Probe::make("victim");
        auto* remover = new ExitRemover();
        remover->init();
        remover->autorelease();
        int aliveAtExit = -1;
        remover->victim = victim;
        remover->aliveAtExit = &aliveAtExit;
        parent->addChild(remover, -1);
        parent->addChild(victim);
        scene->addChild(parent);
        h.step();  // only the tree holds them now
        ASSERT_EQ(Probe::alive, 2);
        parent->retain();
        if (c.removeAll) {
            parent->removeAllChildren();
        } else {
            parent->removeFromParent();
        }
        EXPECT_EQ(aliveAtExit, 2) << "the victim lives on while the walk may still reach it";
        EXPECT_EQ(Probe::alive, 1) << "and is freed when the walk ends";
        EXPECT_EQ(parent->getChildrenCount(), c.removeAll ? 0u : 1u);
        parent->release();
        if (c.removeAll) parent->removeFromParent();  // still in the scene until now
        EXPECT_EQ(Probe::alive, 0);
    }
}

} // namespace
