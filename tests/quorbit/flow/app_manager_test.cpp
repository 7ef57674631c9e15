// The promotion flows against a promotion server on 127.0.0.1: which item is offered, when a new
// batch is asked for, and that a flow never stalls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Managers/AppManager.h"
#include "quorbit/Managers/AppManagerAux.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/network/HttpClient.h"
#include "tests/quorbit/support/SdkFixture.h"

namespace {

using namespace quorbit;
using quorbit::testing::PromotionServer;
using quorbit::testing::ScreenApp;
using quorbit::testing::SdkFixture;
using quorbit::testing::StickeeApp;
using quorbit::testing::screenAnswer;
using quorbit::testing::stickeeAnswer;
using testkit::HttpReply;
using testkit::JavaCallLog;

class AppManagerTest : public SdkFixture {
protected:
    AppManagerAux* flow() { return AppManagerAux::getInstance(); }

    std::vector<ScreenApp> screenApps(const std::vector<std::string>& names) {
        std::vector<ScreenApp> out;
        for (const auto& name : names) {
            server.addPicture(name + ".png", "picture " + name);
            out.push_back({"com." + name, server.picture(name + ".png"), "market://details?id=com." + name});
        }
        return out;
    }
    std::string currentScreen() { return flow()->getCurrentAppScreenItem().getPackage(); }
    bool picturesOnDisk(std::size_t count) {
        return loopUntil([&] {
            std::size_t n = 0;
            for (const auto& item : flow()->getScreenItems())
                n += !item.getLocalImagePath().empty();
            return n == count;
        });
    }
    // Starts the interstitial flow and waits for its batch and pictures.
    void startScreenWith(const std::vector<std::string>& names) {
        server.answer("app/start", "screen", screenAnswer(screenApps(names), kT0, 30, 10));
        AppManager::getInstance()->startScreen();
        ASSERT_TRUE(loopUntil([&] { return flow()->getScreenItems().size() == names.size(); }));
        ASSERT_TRUE(picturesOnDisk(names.size()));
    }
};

TEST_F(AppManagerTest, TheFirstAvailableItemIsOfferedAndAUsedUpBatchAsksForTheNext) {
    EXPECT_EQ(currentScreen(), "") << "before any start answer";
    server.pictureReplies("a.png", {HttpReply::delayed(std::chrono::milliseconds(150), "a")});
    startScreenWith({"a", "b", "c"});
    const auto items = flow()->getScreenItems();
    EXPECT_EQ(items[0].getTag(), 1u);
    EXPECT_EQ(items[2].getTag(), 3u);
    EXPECT_EQ(currentScreen(), "com.a");

    AppManager::getInstance()->setAppIsPresented(flow()->getCurrentAppScreenItem());
    EXPECT_EQ(currentScreen(), "com.b");
    AppManager::getInstance()->setAppIsPresented(items[1]);
    EXPECT_EQ(server.count("app/catch"), 0u);
    AppManager::getInstance()->setAppIsPresented(items[2]);
    EXPECT_EQ(currentScreen(), "") << "the batch is emptied at once";
    EXPECT_TRUE(flow()->getScreenItems().empty());
    ASSERT_TRUE(server.http().waitForRequests(server.http().requestCount()));
    ASSERT_TRUE(loopUntil([&] { return server.count("app/catch", "screen") == 1; }));

    server.answer("app/catch", "screen", screenAnswer(screenApps({"d"}), kT0, 30, 10));
    AppManagerAux::getInstance()->requestScreenCatch();
    ASSERT_TRUE(picturesOnDisk(1));
    EXPECT_EQ(currentScreen(), "com.d");
    EXPECT_EQ(server.count("app/show"), 3u);
}

TEST_F(AppManagerTest, ABatchWhosePicturesAreStillComingIsNotUsedUp) {
    server.pictureReplies("b.png", {HttpReply::text(404, "")});
    startScreenWith({"a"});
    server.answer("app/start", "screen", screenAnswer(screenApps({"a", "x"}), kT0, 30, 10));
    server.pictureReplies("x.png", {HttpReply::text(404, "")});
    AppManager::getInstance()->startScreen();
    ASSERT_TRUE(loopUntil([&] { return flow()->getScreenItems().size() == 2; }));
    AppManager::getInstance()->setAppIsPresented(flow()->getCurrentAppScreenItem());
    loopUntil([] { return false; }, 20);
    EXPECT_EQ(currentScreen(), "") << "x has no picture";
    EXPECT_EQ(server.count("app/catch"), 0u) << "x is still a candidate";
}

TEST_F(AppManagerTest, ABatchWhoseItemsCanNeverGetAPictureIsUsedUp) {
    // No file name (the URL ends in "/", the package would make a path): never fetched, never shown.
    server.addPicture("n.png", "n");
    const std::vector<ScreenApp> nameless = {{"com.slash", server.picture(""), "market://slash"},
                                             {"com/../up", server.picture("n.png"), "market://up"}};
    server.answer("app/start", "screen", screenAnswer(nameless, kT0, 30, 10));
    server.answer("app/catch", "screen", screenAnswer(screenApps({"f"}), kT0, 30, 10));
    AppManager::getInstance()->startScreen();
    ASSERT_TRUE(loopUntil([&] { return server.count("app/catch", "screen") == 1; }))
        << "a batch with no item that can show must ask for the next one";
    ASSERT_TRUE(loopUntil([&] { return currentScreen() == "com.f"; }));
}

TEST_F(AppManagerTest, ABatchWhoseLastCandidatesPictureIsRefusedIsUsedUp) {
    network::HttpClient::getInstance()->setMaxResponseSize(8 * 1024); // room for the answers
    server.addPicture("huge.png", std::string(64 * 1024, 'h'));
    std::vector<ScreenApp> apps = screenApps({"g"});
    apps.push_back({"com.huge", server.picture("huge.png"), "market://huge"});
    server.answer("app/start", "screen", screenAnswer(apps, kT0, 30, 1));
    server.answer("app/catch", "screen", screenAnswer(screenApps({"h"}), kT0, 30, 10));
    AppManager::getInstance()->startScreen();
    ASSERT_TRUE(loopUntil([&] { return currentScreen() == "com.g"; }));
    // Presenting g queues the second picture, which comes back beyond the bound.
    AppManager::getInstance()->setAppIsPresented(flow()->getCurrentAppScreenItem());
    EXPECT_EQ(server.count("app/catch"), 0u) << "huge could still get its picture";
    ASSERT_TRUE(loopUntil([&] { return server.count("app/catch", "screen") == 1; }))
        << "the refused picture leaves the batch with nothing to offer";
    ASSERT_TRUE(loopUntil([&] { return currentScreen() == "com.h"; }));
    EXPECT_EQ(server.pictureRequests("huge.png"), 1u);
}

TEST_F(AppManagerTest, ARestartWhoseBatchIsCoveredByPresentedTagsAsksForANewBatch) {
    startScreenWith({"a", "b", "c"});
    const auto items = flow()->getScreenItems();
    AppManager::getInstance()->setAppIsPresented(items[0]);
    AppManager::getInstance()->setAppIsPresented(items[1]);
    EXPECT_EQ(currentScreen(), "com.c");

    // The restart's batch has two apps: tags 1 and 2, both presented before.
    server.answer("app/start", "screen", screenAnswer(screenApps({"d", "e"}), kT0, 30, 10));
    server.answer("app/catch", "screen", screenAnswer(screenApps({"f"}), kT0, 30, 10));
    AppManagerAux::getInstance()->startScreen();
    ASSERT_TRUE(loopUntil([&] { return server.count("app/catch", "screen") == 1; }))
        << "a batch with nothing left to offer must ask for the next one";
    ASSERT_TRUE(loopUntil([&] { return currentScreen() == "com.f"; }));
}

TEST_F(AppManagerTest, ARestartWhoseBannerBatchIsCoveredByPresentedTagsAsksForANewBatch) {
    std::vector<StickeeApp> apps;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        server.addPicture(std::string(name) + ".png", name);
        apps.push_back({std::string("com.") + name, server.picture(std::string(name) + ".png"),
                        std::string("market://details?id=com.") + name});
    }
    server.answer("app/start", "stickee", stickeeAnswer({apps[0], apps[1], apps[2]}, kT0, 30, 3, 10));
    AppManager::getInstance()->startStickee();
    ASSERT_TRUE(loopUntil([&] { return flow()->getStickeeItems().size() == 3; }));
    const auto items = flow()->getStickeeItems();
    flow()->setAppStickeeIsPresented(items[0]);
    flow()->setAppStickeeIsPresented(items[1]);
    EXPECT_EQ(server.count("app/catch", "stickee"), 0u) << "the third banner is still to be shown";

    // The restart's batch has two banners: tags 1 and 2, both presented before.
    server.answer("app/start", "stickee", stickeeAnswer({apps[3], apps[4]}, kT0, 30, 3, 10));
    server.answer("app/catch", "stickee", stickeeAnswer({apps[5]}, kT0, 30, 3, 10));
    AppManagerAux::getInstance()->startStickee();
    ASSERT_TRUE(loopUntil([&] { return server.count("app/catch", "stickee") == 1; }))
        << "a banner batch with nothing left to show must ask for the next one";
    ASSERT_TRUE(loopUntil([&] {
        const auto now = flow()->getStickeeItems();
        return now.size() == 1 && now[0].getPackage() == "com.f";
    }));
}

TEST_F(AppManagerTest, AFailedStartIsRetriedEvery30SecondsAndTheFirstStartFlagFollowsSuccess) {
    server.answer("app/start", "stickee",
                  {HttpReply::text(500, ""), HttpReply::text(200, "garbage"),
                   HttpReply::text(200, stickeeAnswer({}, kT0, 30, 2, 10))});
    AppManager::getInstance()->startStickee();
    ASSERT_TRUE(loopUntil([] { return Schedule::getInstance()->isScheduled("requestStickeeStart"); }));
    tick(); // the retry timer's first round only starts its count
    advance(29.0);
    loopUntil([] { return false; }, 10);
    EXPECT_EQ(server.count("app/start", "stickee"), 1u);
    advance(1.0);
    ASSERT_TRUE(loopUntil([&] { return server.count("app/start", "stickee") == 2; }));
    loopUntil([] { return false; }, 10);
    advance(30.0);
    ASSERT_TRUE(loopUntil([&] { return flow()->isStickeeStarted(); }));
    EXPECT_FALSE(Schedule::getInstance()->isScheduled("requestStickeeStart"));
    const auto starts = server.requestsTo("app/start", "stickee");
    ASSERT_EQ(starts.size(), 3u);
    for (const auto& request : starts)
        EXPECT_NE(request.body.find("\"first_start\":true"), std::string::npos) << request.body;

    AppManager::getInstance()->startStickee();
    ASSERT_TRUE(loopUntil([&] { return server.count("app/start", "stickee") == 4; }));
    EXPECT_NE(server.requestsTo("app/start", "stickee")[3].body.find("\"first_start\":false"), std::string::npos);
}

TEST_F(AppManagerTest, TheBannerRotatesEverySwitchTimeAndStopsWhenHidden) {
    std::vector<StickeeApp> apps;
    for (const char* name : {"a", "b"}) {
        server.addPicture(std::string(name) + ".png", name);
        apps.push_back({std::string("com.") + name, server.picture(std::string(name) + ".png"),
                        std::string("market://details?id=com.") + name});
    }
    server.answer("app/start", "stickee", stickeeAnswer(apps, kT0, 30, 2, 10));
    std::vector<std::string> shown;
    int closes = 0;
    AppManager* manager = AppManager::getInstance();
    manager->setStickeeAppWillDisplayCallback([&](const AppStickeeItem& item) { shown.push_back(item.getPackage()); });
    manager->setStickeeAppWillCloseCallback([&] { ++closes; });
    manager->startAutoShowStickeeApp(); // before the answer: nothing to show yet
    manager->startStickee();
    ASSERT_TRUE(loopUntil([&] {
        auto items = flow()->getStickeeItems();
        return items.size() == 2 && !items[1].getLocalImagePath().empty();
    }));
    EXPECT_TRUE(Schedule::getInstance()->isScheduled("checkAndShowStickee")) << "polling for a picture";
    advance(1.0);
    EXPECT_EQ(shown, (std::vector<std::string>{"com.a"}));
    tick(); // the rotation timer's first round only starts its count
    advance(9.0);
    EXPECT_EQ(shown, (std::vector<std::string>{"com.a"}));
    advance(1.0);
    EXPECT_EQ(shown, (std::vector<std::string>{"com.a", "com.b"}));
    manager->stopAutoShowStickeeApp();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Schedule::getInstance()->isScheduled("checkAndShowStickee"));
    advance(30.0);
    EXPECT_EQ(shown.size(), 2u);
}

} // namespace
