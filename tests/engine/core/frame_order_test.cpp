// One frame runs its phases in the decided order, and the notification node is drawn after the
// running scene, kept across scene changes and never entered by the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneProbe.h"
#include "engine/actions/Action.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;
using probe::journal;

class JournalRenderer : public Renderer {
protected:
    void drawQuad(const QuadCommand& quad) override { journal().push_back("draw " + quad.node->getName()); }
};

class StepJournal : public Action {
public:
    void step(float) override { journal().push_back("action"); }
    bool isDone() const override { return false; }
};

struct DrainProbe : Ref {
    ~DrainProbe() override { journal().push_back("drain"); }
};

class UpdateProbe : public Node {
public:
    void update(float) override { journal().push_back("update"); }
};

TEST(FrameOrder, PhasesRunInTheDecidedOrder) {
    engine::testing::Harness h;
    JournalRenderer renderer;
    Director* d = Director::getInstance();
    d->setRenderer(&renderer);
    auto* scene = probe::SceneProbe::make("first");
    auto* box = LayerColor::create(Color4B::WHITE, 10, 10);
    box->setName("box");
    scene->addChild(box);
    auto* updater = new UpdateProbe();
    updater->init();
    updater->autorelease();
    scene->addChild(updater);
    h.runWithScene(scene);
    h.step();

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) {
        journal().push_back("input");
        return false;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, box);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](EventKeyboard::KeyCode, Event*) { journal().push_back("key"); };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, box);
    auto* tilt = EventListenerAcceleration::create([](Acceleration*, Event*) { journal().push_back("tilt"); });
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tilt, box);
    Device::setAccelerometerEnabled(true);
    auto* action = new StepJournal();
    action->autorelease();
    box->runAction(action);
    updater->scheduleUpdate();
    box->schedule([](float) { journal().push_back("timer"); }, 0, "every frame");
    h.step();  // arms the update and the timer for the next frame
    journal().clear();

    d->getScheduler()->performFunctionInGameThread([] { journal().push_back("posted"); });
    auto* second = probe::SceneProbe::make("second");
    auto* secondBox = LayerColor::create(Color4B::WHITE, 10, 10);
    secondBox->setName("second box");
    second->addChild(secondBox);
    d->pushScene(second);
    auto* notification = LayerColor::create(Color4B::WHITE, 10, 10);
    notification->setName("notification");
    d->setNotificationNode(notification);
    d->runAfterDraw([] {
        journal().push_back("after draw");
        (new DrainProbe())->autorelease();
    });
    const int ids[] = {0};
    const float xs[] = {5}, ys[] = {955};
    d->getOpenGLView()->handleTouchesBegin(1, ids, xs, ys);
    d->getOpenGLView()->handleKeyEvent(EventKeyboard::KeyCode::KEY_BACK, true);
    Device::queueAcceleration(Acceleration{0.5, 0, -1, 1});
    d->mainLoop(1.0f / 60);

    EXPECT_EQ(journal(), (std::vector<std::string>{"input", "key", "tilt", "action", "update", "timer", "posted",
                                                   "exit first", "enter second", "draw second box",
                                                   "draw notification", "after draw", "drain"}));
    d->setRenderer(nullptr);
    journal().clear();
}

TEST(NotificationNode, DrawnAfterTheSceneKeptAcrossChangesNeverEntered) {
    engine::testing::Harness h;
    Node* notification = Node::create();
    auto* overlay = LayerColor::create(Color4B::WHITE, 10, 10);
    overlay->setName("overlay");
    notification->addChild(overlay);
    Director::getInstance()->setNotificationNode(notification);

    auto* scene = probe::SceneProbe::make("a");
    auto* top = LayerColor::create(Color4B::WHITE, 10, 10);
    top->setName("scene top");
    scene->addChild(top, 1000);
    h.runWithScene(scene);
    h.step();
    EXPECT_FALSE(notification->isRunning());
    EXPECT_FALSE(overlay->isRunning());
    const auto& drawn = h.renderer().lastFrame();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].node, top);
    EXPECT_EQ(drawn[1].node, overlay);

    h.replaceScene(probe::SceneProbe::make("b"));
    h.step();
    EXPECT_EQ(Director::getInstance()->getNotificationNode(), notification);
    EXPECT_TRUE(h.renderer().wasDrawn(overlay));
    EXPECT_FALSE(overlay->isRunning());
    journal().clear();
}

} // namespace
