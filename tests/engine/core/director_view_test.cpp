// The view and the director's window: show-all design resolution, visible origin and size,
// view-to-GL conversion, content scale factor, stopping the frame loop, and the inputs that go
// through the view (keys) and the device (accelerometer) to listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Configuration.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerAcceleration.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/GLView.h"
#include "engine/core/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

TEST(GLViewTest, ShowAllScalesUniformlyAndCentres) {
    engine::testing::Harness h;  // drains the views at the end
    const struct {
        const char* name;
        Size frame;
        Size design;
        float scale;
        Rect viewport;
        Vec2 viewPoint, glPoint;
    } cases[] = {
        {"same shape", {320, 480}, {640, 960}, 0.5f, {0, 0, 320, 480}, {0, 0}, {0, 960}},
        {"wider screen", {1080, 1080}, {640, 960}, 1.125f, {180, 0, 720, 1080}, {180, 1080}, {0, 0}},
        {"taller screen", {640, 1280}, {640, 960}, 1, {0, 160, 640, 960}, {320, 640}, {320, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GLView* view = GLView::create("test");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        EXPECT_EQ(view->getViewPortRect(), c.viewport);
        EXPECT_EQ(view->getVisibleSize(), c.design);
        EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
        EXPECT_EQ(view->convertToGL(c.viewPoint), c.glPoint);
        EXPECT_EQ(view->convertToUI(c.glPoint), c.viewPoint);
    }
}

TEST(GLViewTest, RefusesAnEmptyDesignResolution) {
    engine::testing::Harness h;
    GLView* view = GLView::create("test");
    view->setDesignResolutionSize(0, 960, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 960));
    EXPECT_TRUE(h.logContains("refused design resolution"));
}

TEST(DirectorWindow, ReportsTheDesignSizeAndASettableVisibleOrigin) {
    engine::testing::Harness::Options o;
    o.frameSize = Size(720, 1280);
    o.designSize = Size(640, 1138);
    engine::testing::Harness h(o);
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getWinSize(), Size(640, 1138));
    EXPECT_EQ(d->getVisibleSize(), Size(640, 1138));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2::ZERO);
    d->getOpenGLView()->setVisibleOrigin(Vec2(0, 40));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 40));
    EXPECT_EQ(d->getOpenGLView()->getViewName(), "headless");
}

TEST(DirectorWindow, ContentScaleFactorIsSetExplicitlyAndRejectsNonsense) {
    engine::testing::Harness h;
    Director* d = Director::getInstance();
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1);
    d->setContentScaleFactor(0.5f);
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 0.5f);
    d->setContentScaleFactor(0);
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 0.5f);
    EXPECT_EQ(d->getWinSizeInPixels(), Size(320, 480));
}

TEST(DirectorWindow, SearchPathsPassThroughToTheFiles) {
    engine::testing::Harness h;
    Director::getInstance()->setSearchPaths({"base"});
    Director::getInstance()->addSearchPath("ipad");
    const auto paths = FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 2u);  // the resource root comes last when not listed
    EXPECT_NE(paths[0].find("base/"), std::string::npos);
    EXPECT_NE(paths[1].find("ipad/"), std::string::npos);
}

TEST(DirectorLoop, AStoppedLoopRunsNoFramesAndGameTimeStands) {
    engine::testing::Harness h;
    Scene* s = Scene::create();
    h.runWithScene(s);
    h.step();
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, 0, "tick");
    h.step(2);
    Director::getInstance()->stopAnimation();
    h.step(5);
    EXPECT_EQ(ticks, 2);
    Director::getInstance()->startAnimation();
    h.step();
    EXPECT_EQ(ticks, 3);
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 30);
}

TEST(DirectorLoop, EndRunsTheExitsAtTheEndOfTheFrame) {
    engine::testing::Harness h;
    Scene* s = Scene::create();
    h.runWithScene(s);
    h.step();
    s->retain();
    Director::getInstance()->end();
    EXPECT_TRUE(s->isRunning());
    h.step();
    EXPECT_FALSE(s->isRunning());
    EXPECT_TRUE(Director::getInstance()->isEnded());
    s->release();
}

TEST(DeviceInput, BackKeyIsSixPressedThenReleased) {
    engine::testing::Harness h;
    Scene* s = Scene::create();
    h.runWithScene(s);
    h.step();
    std::vector<std::string> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back("down " + std::to_string(int(k))); };
    l->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back("up " + std::to_string(int(k))); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    h.pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
}

TEST(DeviceInput, AccelerationListenerGetsTheSampleOnlyWhileTheSensorIsOn) {
    engine::testing::Harness h;
    Scene* s = Scene::create();
    h.runWithScene(s);
    h.step();
    std::vector<Acceleration> samples;
    auto* l = EventListenerAcceleration::create([&](Acceleration* a, Event*) { samples.push_back(*a); });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    h.tilt(0.5, 0, -1);
    EXPECT_TRUE(samples.empty());
    Device::setAccelerometerEnabled(true);
    h.tilt(0.5, -0.25, -1);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_DOUBLE_EQ(samples[0].x, 0.5);
    EXPECT_DOUBLE_EQ(samples[0].y, -0.25);
    EXPECT_DOUBLE_EQ(samples[0].z, -1);
}

TEST(PlatformQueries, AnswerAsAndroidUnlessATestSetsThem) {
    engine::testing::Harness h;
    Application* app = Application::getInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getTargetPlatform(), Application::Platform::OS_ANDROID);
    EXPECT_EQ(app->getCurrentLanguage(), LanguageType::ENGLISH);
    EXPECT_TRUE(Configuration::getInstance()->supportsNPOT());
    EXPECT_FALSE(Configuration::getInstance()->supportsPVRTC());
    Application::setCurrentLanguageForTesting(LanguageType::JAPANESE);
    Configuration::getInstance()->setSupportsNPOT(false);
    EXPECT_EQ(app->getCurrentLanguageCode(), "ja");
    EXPECT_FALSE(Configuration::getInstance()->supportsNPOT());
}

TEST(PlatformQueries, MessageBoxIsRecordedAndLogged) {
    engine::testing::Harness h;
    MessageBox("You've got 100 coins!", "Congratulations!");
    ASSERT_EQ(MessageBoxRecord::calls().size(), 1u);
    EXPECT_EQ(MessageBoxRecord::calls()[0].title, "Congratulations!");
    EXPECT_EQ(MessageBoxRecord::calls()[0].text, "You've got 100 coins!");
    EXPECT_TRUE(h.logContains("Congratulations!"));
}

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void initGLContextAttrs() override {
        GLContextAttrs attrs;
        attrs.depthBits = 24;
        attrs.stencilBits = 8;
        GLView::setGLContextAttrs(attrs);
        calls.push_back("attrs");
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

TEST(ApplicationDelegate, TheHostCallsTheDelegateInOrder) {
    engine::testing::Harness h;
    CountingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(h.launch(app));
    h.enterBackground(app);
    h.enterForeground(app);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
}

} // namespace
