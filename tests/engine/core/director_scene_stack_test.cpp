// The scene stack: the stack changes at once and the running scene follows at the frame
// boundary; replace, push and pop run exit, cleanup, release and enter in the decided order;
// pop + pop + replace in one callback lands where a stack would; null is refused; popping the
// last scene ends the application; a fade transition ignores input while it runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneProbe.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Director;
using probe::journal;
using probe::SceneProbe;

class SceneStack : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    void TearDown() override { journal().clear(); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal());
        return out;
    }
    engine::testing::Harness h;
};

TEST_F(SceneStack, RunWithSceneEntersAtTheFrameBoundary) {
    SceneProbe* s = SceneProbe::make("title");
    h.runWithScene(s);
    EXPECT_EQ(h.runningScene(), nullptr);
    EXPECT_EQ(h.stackDepth(), 1u);
    h.step();
    EXPECT_EQ(h.runningScene(), s);
    EXPECT_EQ(take(), (std::vector<std::string>{"enter title"}));
}

TEST_F(SceneStack, ReplaceExitsCleansAndReleasesTheOldSceneBeforeTheNewOneEnters) {
    h.runWithScene(SceneProbe::make("a"));
    h.step();
    take();
    h.replaceScene(SceneProbe::make("b"));
    EXPECT_EQ(h.stackDepth(), 1u);
    EXPECT_TRUE(journal().empty());  // nothing happens before the frame boundary
    h.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit a", "cleanup a", "free a", "enter b"}));
}

TEST_F(SceneStack, PushExitsWithoutCleanupAndPopEntersAgain) {
    SceneProbe* a = SceneProbe::make("a");
    h.runWithScene(a);
    h.step();
    take();
    h.pushScene(SceneProbe::make("b"));
    h.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit a", "enter b"}));
    EXPECT_EQ(h.stackDepth(), 2u);
    h.popScene();
    EXPECT_EQ(h.stackDepth(), 1u);
    h.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit b", "cleanup b", "free b", "enter a"}));
    EXPECT_EQ(h.runningScene(), a);
}

TEST_F(SceneStack, PopPopReplaceInOneCallbackLandsWhereAStackWould) {
    SceneProbe* title = SceneProbe::make("title");
    h.runWithScene(title);
    h.step();
    h.pushScene(SceneProbe::make("hub"));
    h.step();
    h.pushScene(SceneProbe::make("game"));
    h.step();
    SceneProbe* pause = SceneProbe::make("pause");
    h.pushScene(pause);
    h.step();
    take();
    // A button on the pause scene: back to a fresh hub over the title.
    auto* layer = engine::Layer::create();
    pause->addChild(layer);
    layer->scheduleOnce(
        [](float) {
            Director* d = Director::getInstance();
            d->popScene();
            d->popScene();
            d->replaceScene(SceneProbe::make("new hub"));
        },
        0, "quit");
    h.step();
    const auto& stack = Director::getInstance()->getSceneStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.at(0), title);
    EXPECT_EQ(stack.at(1)->getName(), "new hub");
    EXPECT_EQ(h.runningScene()->getName(), "new hub");
    const auto lines = take();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"exit pause", "cleanup pause", "cleanup game", "cleanup hub"}));
    // All three go before the new hub enters; their order among themselves does not matter.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7),
                ::testing::UnorderedElementsAre("free pause", "free game", "free hub"));
    EXPECT_EQ(lines.back(), "enter new hub");
    EXPECT_FALSE(title->isRunning());
}

TEST_F(SceneStack, ReplacingWithNullIsRefusedWithALogLine) {
    SceneProbe* a = SceneProbe::make("a");
    h.runWithScene(a);
    h.step();
    Director::getInstance()->replaceScene(nullptr);
    Director::getInstance()->pushScene(nullptr);
    Director::getInstance()->runWithScene(nullptr);
    h.step();
    EXPECT_EQ(h.runningScene(), a);
    EXPECT_TRUE(h.logContains("replaceScene(null) refused"));
}

TEST_F(SceneStack, PoppingTheLastSceneEndsTheApplication) {
    h.runWithScene(SceneProbe::make("only"));
    h.step();
    take();
    h.popScene();
    h.step();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_EQ(h.runningScene(), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"exit only", "cleanup only", "free only"}));
    const unsigned frames = h.frames();
    h.step(3);
    EXPECT_EQ(h.frames(), frames);  // an ended director runs no more frames
}

TEST_F(SceneStack, FadeTransitionEntersTheNewSceneFirstAndIgnoresInputUntilItEnds) {
    h.runWithScene(SceneProbe::make("a"));
    h.step();
    take();
    SceneProbe* b = SceneProbe::make("b");
    int touches = 0;
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++touches; return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, b);

    auto* fade = engine::TransitionFade::create(0.5f, b);
    ASSERT_NE(fade, nullptr);
    h.replaceScene(fade);
    h.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b"}));
    EXPECT_TRUE(b->isRunning());
    h.tap({100, 100});
    EXPECT_EQ(touches, 0);
    h.step(27);  // 30 frames of the transition have run: half-way plus the two taps
    EXPECT_EQ(h.runningScene(), fade);
    h.stepSeconds(0.5f);
    EXPECT_EQ(h.runningScene(), b);
    EXPECT_EQ(take(), (std::vector<std::string>{"exit a", "cleanup a", "free a"}));
    h.tap({100, 100});
    EXPECT_EQ(touches, 1);
}

TEST_F(SceneStack, FadeGoesToTheColourAndBack) {
    h.runWithScene(SceneProbe::make("a"));
    h.step();
    auto* fade = engine::TransitionFade::create(1.0f, SceneProbe::make("b"), engine::Color3B::WHITE);
    h.replaceScene(fade);
    h.step();
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    h.stepSeconds(0.5f);
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    h.stepSeconds(0.25f);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 2);
    EXPECT_EQ(engine::TransitionFade::create(1.0f, nullptr), nullptr);
}

} // namespace
