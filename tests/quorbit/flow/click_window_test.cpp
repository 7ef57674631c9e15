// The server-aligned clock and the click window: when a clicked app may be offered again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/AppMethodManager.h"
#include "quorbit/Managers/TimeManager.h"
#include "quorbit/Platform/jni/UserDefaultManager.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/SdkFixture.h"

namespace {

using namespace quorbit;
using quorbit::testing::LogCapture;
using quorbit::testing::SdkFixture;

using ClickWindow = SdkFixture;

template <class T> T appOf(const std::string& package) {
    T item;
    item.setPackage(package);
    return item;
}

TEST_F(ClickWindow, AClickedAppReturnsOnlyOnceItsWindowHasPassed) {
    struct {
        float method;        // minutes
        double clickedAgo;   // seconds before the client time; < 0: never clicked
        bool available;
    } cases[] = {
        {0.0f, 0.0, false},     {0.0f, 1.0, true},       {30.0f, 1000.0, false}, {30.0f, 1800.0, false},
        {30.0f, 1801.0, true},  {30.0f, -1.0, true},     {0.5f, 30.0, false},    {0.5f, 31.0, true},
        {1440.0f, 86399.0, false}, {1440.0f, 86401.0, true},
    };
    AppMethodManager<AppScreenItem>* method = AppMethodManager<AppScreenItem>::getInstance();
    const AppScreenItem app = appOf<AppScreenItem>("com.clicked");
    for (const auto& c : cases) {
        method->setMethod(c.method);
        const double now = TimeManager<AppScreenItem>::getInstance()->getClientTime();
        UserDefaultManager::getInstance()->setDoubleForKey("AppMethod_com.clicked",
                                                           c.clickedAgo < 0 ? 0.0 : now - c.clickedAgo);
        EXPECT_EQ(method->appIsAvailable(app), c.available) << "method " << c.method << ", clicked " << c.clickedAgo
                                                            << " s ago";
    }
}

TEST_F(ClickWindow, AClickStampsTheServerTimeAndCountsOnTheFlowsOwnClock) {
    TimeManager<AppStickeeItem>::getInstance()->setServerTime(static_cast<double>(kT0 + 3600));
    EXPECT_EQ(TimeManager<AppStickeeItem>::getInstance()->getClientTime(), static_cast<double>(kT0 + 3600));
    EXPECT_EQ(TimeManager<AppScreenItem>::getInstance()->getClientTime(), static_cast<double>(kT0));

    AppMethodManager<AppStickeeItem>* banner = AppMethodManager<AppStickeeItem>::getInstance();
    AppMethodManager<AppScreenItem>* screen = AppMethodManager<AppScreenItem>::getInstance();
    banner->setMethod(0.0f);
    screen->setMethod(30.0f);
    banner->appOnClick(appOf<AppStickeeItem>("com.shared"));
    EXPECT_EQ(UserDefaultManager::getInstance()->getDoubleForKey("AppMethod_com.shared", 0.0),
              static_cast<double>(kT0 + 3600));
    EXPECT_FALSE(banner->appIsAvailable(appOf<AppStickeeItem>("com.shared")));
    // The interstitial flow reads the same key, with its own window and its own clock: the
    // click lies an hour in its future.
    EXPECT_FALSE(screen->appIsAvailable(appOf<AppScreenItem>("com.shared")));
    WallClock::advance(1.0);
    EXPECT_TRUE(banner->appIsAvailable(appOf<AppStickeeItem>("com.shared")));
    WallClock::advance(3600.0 + 1800.0 - 1.0);
    EXPECT_FALSE(screen->appIsAvailable(appOf<AppScreenItem>("com.shared")));
    WallClock::advance(1.0);
    EXPECT_TRUE(screen->appIsAvailable(appOf<AppScreenItem>("com.shared")));

    banner->appOnClick(AppStickeeItem()); // the null item starts no window
    EXPECT_EQ(UserDefaultManager::getInstance()->getDoubleForKey("AppMethod_", -1.0), -1.0);
}

TEST_F(ClickWindow, ABatchOfOnlyRecentlyClickedAppsIsOfferedAtOnce) {
    AppMethodManager<AppScreenItem>* method = AppMethodManager<AppScreenItem>::getInstance();
    method->setMethod(30.0f);
    const std::vector<AppScreenItem> batch = {appOf<AppScreenItem>("com.a"), appOf<AppScreenItem>("com.b")};
    for (const auto& app : batch)
        method->appOnClick(app);
    {
        LogCapture log;
        method->appOnSetNewGroup(batch);
        EXPECT_TRUE(log.contains("App method trigger clear! No apps can display\n"));
    }
    for (const auto& app : batch)
        EXPECT_TRUE(method->appIsAvailable(app)) << app.getPackage();

    // One available app is enough: the others keep their windows.
    method->appOnClick(batch[0]);
    LogCapture log;
    method->appOnSetNewGroup(batch);
    EXPECT_FALSE(log.contains("App method trigger clear! No apps can display\n"));
    EXPECT_FALSE(method->appIsAvailable(batch[0]));
}

} // namespace
