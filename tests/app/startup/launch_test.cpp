// Launch: the design size for the screen's shape, the Java calls in their order, the display,
// sound and overlay root, and the title running.
#include <string>
#include <vector>

#include "app/WeakListener.h"
#include "engine/core/GLView.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/app/startup/StartupTestKit.h"

namespace {

struct ScreenCase {
    engine::Size frame;
    engine::Size design;
};

class DesignSizeTest : public startup::StartupTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    DesignSizeTest() : StartupTest(GetParam().frame) {}
};

TEST_P(DesignSizeTest, TheDesignTakesTheScreensShape) {
    ASSERT_TRUE(h.launch(app));
    const engine::Size expected = GetParam().design;
    for (const engine::Size& s : {kSizeDevice, kMiniGameSizeDevice, h.director()->getWinSize()}) {
        EXPECT_FLOAT_EQ(s.width, expected.width);
        EXPECT_FLOAT_EQ(s.height, expected.height);
    }
    engine::GLView* view = h.director()->getOpenGLView();
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    // The design has the screen's shape, so it fills the screen with one scale.
    EXPECT_NEAR(view->getScaleX(), view->getScaleY(), 1e-4);
    EXPECT_NEAR(view->getViewPortRect().size.width, GetParam().frame.width, 0.5);
    EXPECT_NEAR(view->getViewPortRect().size.height, GetParam().frame.height, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignSizeTest,
                         ::testing::Values(ScreenCase{{640, 960}, {640, 960}},        // 2:3
                                           ScreenCase{{320, 480}, {640, 960}},        // 2:3, small
                                           ScreenCase{{720, 1280}, {640, 1137.7778f}},  // taller phone
                                           ScreenCase{{1080, 2340}, {640, 1386.6667f}},
                                           ScreenCase{{1536, 2048}, {720, 960}},      // wider tablet
                                           ScreenCase{{2048, 1536}, {1280, 960}}));

class LaunchTest : public startup::StartupTest {};

TEST_F(LaunchTest, JavaIsAskedInLaunchOrder) {
    ASSERT_TRUE(h.launch(app));
    const std::vector<std::string> methods = javaMethods();
    ASSERT_GE(methods.size(), 3u) << testing::PrintToString(testkit::JavaCallLog::describe());
    // Banner ads, the version for the configuration, then the title hides the banner.
    EXPECT_EQ(methods[0], "loadAD");
    EXPECT_EQ(methods[1], "getAppVersion");
    EXPECT_EQ(methods[2], "showAD");
    EXPECT_EQ(testkit::JavaCallLog::calls()[2].arg(0), "false");
    // Nothing else: the shortcut offer of a first launch only counts.
    EXPECT_EQ(testkit::JavaCallLog::describe(),
              (std::vector<std::string>{"PXJni.loadAD()", "PXJni.getAppVersion()", "PXJni.showAD(false)"}));
    // The configuration refresh starts with the version Java gave.
    flushRequests();
    EXPECT_EQ(versionRequests(), 1u);
}

TEST_F(LaunchTest, TheDisplayTheSoundAndTheTitleComeUp) {
    ASSERT_TRUE(h.launch(app));
    engine::Director* d = h.director();
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 0.5f);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(d->isDisplayStats());
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    // One overlay root, installed in the director and handed to the shared state.
    ASSERT_NE(d->getNotificationNode(), nullptr);
    EXPECT_EQ(GameSharedService::getGameInstance()->getNotificationRootNode(), d->getNotificationNode());

    // The music is loaded before it plays, looping at 0.2; the effects wait for the timer.
    std::vector<std::string> audio;
    for (const auto& call : engine::AudioEngine::getInstance()->getCalls()) audio.push_back(call.name + " " + call.file);
    const std::vector<std::string> expected = {"preloadBackgroundMusic game.mp3", "playBackgroundMusic game.mp3",
                                               "setBackgroundMusicVolume "};
    EXPECT_EQ(audio, expected);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getCalls()[1].loop);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.2f);

    ASSERT_NE(app.getWeakListener(), nullptr);
    h.step();
    EXPECT_NE(h.findFirst<LQT_StartScene>(), nullptr);
    EXPECT_EQ(h.stackDepth(), 1u);
}

TEST_F(LaunchTest, TheEffectsArePreloadedOverTheFirstSecondWhileTheTitleRuns) {
    ASSERT_TRUE(h.launch(app));
    auto effects = [] {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls()) n += call.name == "preloadEffect";
        return n;
    };
    EXPECT_EQ(effects(), 0u);
    h.stepSeconds(0.1f);
    EXPECT_EQ(effects(), 1u);
    EXPECT_NE(h.findFirst<LQT_StartScene>(), nullptr);
    h.stepSeconds(0.9f);
    EXPECT_EQ(effects(), 10u);
    h.stepSeconds(1.0f);
    EXPECT_EQ(effects(), 10u);
    EXPECT_EQ(GameSharedService::getGameInstance()->getPreloadIndex(), 10);
}

// The fifth counted launch opens the shortcut offer by itself, after the title is up.
TEST_F(LaunchTest, TheFifthLaunchOffersTheShortcutLast) {
    engine::UserDefault::getInstance()->setIntegerForKey(RMAddShortcut::kResumeCountKey, 4);
    ASSERT_TRUE(h.launch(app));
    EXPECT_EQ(testkit::JavaCallLog::describe(),
              (std::vector<std::string>{"PXJni.loadAD()", "PXJni.getAppVersion()", "PXJni.showAD(false)",
                                        "PXJni.logFlurryEvent(AutoDisplay8822wInterstitial)"}));
    EXPECT_FALSE(RMAddShortcut::getInstance()->isDialogShown()) << "built on the next frame";
    h.step();
    EXPECT_TRUE(RMAddShortcut::getInstance()->isDialogShown());
    EXPECT_NE(h.findFirst<LQT_StartScene>(), nullptr);
}

// Whatever was stored, launch asks; the offer itself decides whether anything shows.
TEST_F(LaunchTest, EveryLaunchAsksForTheShortcutOffer) {
    engine::UserDefault::getInstance()->setIntegerForKey(RMAddShortcut::kResumeCountKey, 3);
    ASSERT_TRUE(h.launch(app));
    EXPECT_EQ(shortcutRequests(), 4);
}

TEST_F(LaunchTest, TheInstalledAppTestAsksJavaForTheBundle) {
    for (bool installed : {true, false}) {
        testkit::JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", installed);
        CustomCBData entry;
        entry.bundleId = "com.example.other";
        EXPECT_EQ(WeakListener::checkAppIsInstall(entry), installed);
    }
    const auto calls = testkit::JavaCallLog::callsOf("PXJni", "isAppInstalled");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(0), "com.example.other");
}

} // namespace
