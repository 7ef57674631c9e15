// Leaving for the background and coming back, with a set clock: the frame loop, the stored
// time, the share-button notification, the shortcut check after more than 45 s away, and the
// configuration refresh 0.4 s after the return.
#include <limits>

#include "app/WeakListener.h"
#include "engine/base/Clock.h"
#include "engine/scene/MenuItemImage.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "tests/app/startup/StartupTestKit.h"

namespace {

class LifecycleTest : public startup::StartupTest {
protected:
    LifecycleTest() {
        EXPECT_TRUE(h.launch(app));
        h.step();
        h.clearNotifications();
        h.clearLog();
        engine::AudioEngine::getInstance()->clearCalls();
    }
    // Away for `seconds` of wall-clock time; the game's frames stand still meanwhile.
    void goAway(double seconds) {
        h.enterBackground(app);
        h.step(10);
        h.advanceClock(seconds);
        h.enterForeground(app);
    }
};

TEST_F(LifecycleTest, TheBackgroundStopsTheFramesAndKeepsTheTimeButNotTheMusic) {
    const unsigned frames = h.frames();
    h.enterBackground(app);
    EXPECT_TRUE(app.getIsInBackground());
    EXPECT_EQ(app.getBackgroundTime(), engine::Clock::instance().nowSeconds());
    EXPECT_FALSE(h.director()->isAnimating());
    EXPECT_TRUE(h.logContains("---applicationDidEnterBackground"));
    h.step(30);
    EXPECT_EQ(h.frames(), frames);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getCalls().empty());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(LifecycleTest, TheShortcutCheckNeedsMoreThan45SecondsAway) {
    const std::pair<double, int> cases[] = {{10, 0}, {45, 0}, {46, 1}, {3600, 1}};
    for (auto [away, asked] : cases) {
        SCOPED_TRACE(away);
        const int before = shortcutRequests();
        h.clearNotifications();
        goAway(away);
        EXPECT_FALSE(app.getIsInBackground());
        EXPECT_TRUE(h.director()->isAnimating());
        EXPECT_EQ(shortcutRequests() - before, asked);
        // The rest of the return happens however long the app was away.
        ASSERT_EQ(h.notifications().size(), 1u);
        EXPECT_EQ(h.notifications()[0], "NOTIFICATION_SHAREBUTTON_ENABLE");
        EXPECT_TRUE(h.logContains("---applicationWillEnterForeground"));
        EXPECT_TRUE(h.director()->getScheduler()->isScheduled(WeakListener::kRefreshKey, app.getWeakListener()));
        h.step();
    }
}

TEST_F(LifecycleTest, AReturnWithoutADepartureChangesNothing) {
    const int before = shortcutRequests();
    h.advanceClock(100);
    h.enterForeground(app);
    h.enterForeground(app);
    EXPECT_TRUE(h.notifications().empty());
    EXPECT_EQ(shortcutRequests(), before);
    EXPECT_FALSE(h.logContains("---applicationWillEnterForeground"));
    EXPECT_FALSE(h.director()->getScheduler()->isScheduled(WeakListener::kRefreshKey, app.getWeakListener()));
    // A second return after one departure is ignored as well.
    goAway(60);
    h.clearNotifications();
    h.enterForeground(app);
    EXPECT_TRUE(h.notifications().empty());
}

TEST_F(LifecycleTest, TheConfigurationIsRefreshed0_4SecondsAfterTheReturn) {
    flushRequests();
    ASSERT_EQ(versionRequests(), 1u);  // the launch's refresh
    // Past the 90 s throttle, so the refresh asks the server again.
    goAway(100);
    h.stepSeconds(0.35f);
    flushRequests();
    EXPECT_EQ(versionRequests(), 1u);
    h.stepSeconds(0.1f);
    flushRequests();
    EXPECT_EQ(versionRequests(), 2u);
    h.stepSeconds(2);
    flushRequests();
    EXPECT_EQ(versionRequests(), 2u);
}

// The share sheet sends the app to the background; coming back is what turns the display
// scene's share button on again, however short the stay away.
TEST_F(LifecycleTest, TheReturnTurnsTheDisplayScenesShareButtonBackOn) {
    GameSharedService::getGameInstance()->setSceneId(1);
    h.replaceScene(LQT_DisplayScene::scene(nullptr, nullptr, nullptr));
    h.step();
    auto* display = h.findFirst<LQT_DisplayScene>();
    ASSERT_NE(display, nullptr);
    engine::MenuItemImage* share = display->getShareButton();
    ASSERT_NE(share, nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        h.tapNode(share);
        h.step();
        EXPECT_EQ(testkit::JavaCallLog::count("PXJni", "showNativeShareUI"), static_cast<size_t>(round));
        EXPECT_FALSE(share->isEnabled());
        goAway(5);
        EXPECT_TRUE(share->isEnabled());
        h.step();
    }
}

// A departure past 2038 keeps its time: 46 s away still counts as 46 s.
TEST_F(LifecycleTest, TheDepartureTimeDoesNotWrapIn2038) {
    const int64_t after2038 = int64_t{std::numeric_limits<int32_t>::max()} + 1000;
    engine::Clock::instance().set(after2038);
    const int before = shortcutRequests();
    h.enterBackground(app);
    EXPECT_EQ(app.getBackgroundTime(), after2038);
    h.advanceClock(46);
    h.enterForeground(app);
    EXPECT_EQ(shortcutRequests() - before, 1);
    h.enterBackground(app);
    h.advanceClock(30);
    h.enterForeground(app);
    EXPECT_EQ(shortcutRequests() - before, 1);
}

} // namespace
