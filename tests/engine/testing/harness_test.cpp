// The headless kit itself: a short scenario reads as it should, and every test starts from the
// same clean, seeded state and leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

std::string writePicture(const std::string& dir, const std::string& name) {
    std::vector<uint8_t> rgba(40 * 40 * 4, 255);
    Image image;
    image.initWithRawData(rgba.data(), 40, 40);
    image.saveToFile(dir + name);
    return dir + name;
}

TEST(Harness, ATenLineScenario) {
    engine::testing::Harness h;
    const std::string button = writePicture(h.writablePath(), "play.png");
    Scene* title = Scene::create();
    Scene* next = nullptr;
    auto* play = MenuItemImage::create(button, button, [&next](Ref*) {
        next = Scene::create();
        Director::getInstance()->replaceScene(next);
    });
    auto* menu = Menu::create(play, nullptr);
    title->addChild(menu);

    h.runWithScene(title);
    h.step(12);
    EXPECT_EQ(h.runningScene(), title);
    EXPECT_TRUE(h.findSpriteByFile("play.png"));
    h.tapNode(play);
    h.step();
    EXPECT_EQ(h.runningScene(), next);
}

TEST(Harness, StartsSeededWithTheClockSetAndAFreshWritableDirectory) {
    uint32_t first;
    std::string dir;
    {
        engine::testing::Harness h;
        first = Random::instance().next32();
        EXPECT_EQ(Clock::instance().nowSeconds(), 1700000000);
        h.step(60);
        EXPECT_EQ(Clock::instance().nowSeconds(), 1700000001);  // the clock follows the frames
        dir = h.writablePath();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir);
        EXPECT_EQ(dir.back(), '/');
        UserDefault::getInstance()->setIntegerForKey("k", 7);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
    engine::testing::Harness h;
    EXPECT_EQ(Random::instance().next32(), first);
    EXPECT_NE(h.writablePath(), dir);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("k"));
}

TEST(Harness, CapturesLogLinesAndCountsThem) {
    engine::testing::Harness h;
    log("hello %d", 1);
    androidLog(LogPriority::Debug, "main", "from %s", "java side");
    EXPECT_TRUE(h.logContains("hello 1"));
    EXPECT_EQ(h.logCount("java side"), 1u);
    auto lines = h.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().tag, "main");
    h.clearLog();
    EXPECT_FALSE(h.logContains("hello"));
}

TEST(Harness, FindsNodesAndDrivesFramesUntilAConditionHolds) {
    engine::testing::Harness h;
    Scene* s = Scene::create();
    Node* tagged = Node::create();
    tagged->setName("named");
    s->addChild(tagged, 0, 42);
    h.runWithScene(s);
    int frames = 0;
    s->schedule([&](float) { ++frames; }, 0, "count");
    EXPECT_TRUE(h.stepUntil([&] { return frames == 10; }));
    EXPECT_EQ(h.findByTag(42), tagged);
    EXPECT_EQ(h.findByName("named"), tagged);
    EXPECT_EQ(h.findFirst<Scene>(), s);
    EXPECT_TRUE(engine::testing::Harness::isShown(tagged));
    tagged->setVisible(false);
    EXPECT_FALSE(engine::testing::Harness::isShown(tagged));
    EXPECT_FALSE(h.stepUntil([] { return false; }, 5));
}

// frames() counts the frame in progress: what a callback of frame N reads is N, as after it.
TEST(Harness, FramesCountsTheFrameInProgress) {
    engine::testing::Harness h;
    Scene* s = Scene::create();
    h.runWithScene(s);
    h.step();  // frame 1: the scene enters
    ASSERT_EQ(h.frames(), 1u);
    std::vector<unsigned> seen;
    s->schedule([&](float) { seen.push_back(h.frames()); }, 0, "count");
    s->scheduleUpdate();
    h.step(3);  // the timer counts from frame 2
    EXPECT_EQ(seen, (std::vector<unsigned>{2, 3, 4}));
    EXPECT_EQ(h.frames(), 4u);
}

TEST(Harness, WorkFromAnotherThreadRunsOnTheNextFrame) {
    engine::testing::Harness h;
    h.runWithScene(Scene::create());
    bool ran = false;
    h.postFromOtherThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    h.step();
    EXPECT_TRUE(ran);
}

} // namespace
