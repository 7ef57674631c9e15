// The two video completions of the shared game state: both hand their work to the game thread
// and act at the next frame; only the coin reward changes anything.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "services/GameDataService.h"
#include "services/GameSharedService.h"
#include "engine/core/Director.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "tests/services/state/StoreOnDisk.h"

namespace {

class VideoCompletionTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Director::getInstance()->reset();
        engine::MessageBoxRecord::clear();
        engine::NotificationCenter::getInstance()->setPostHook(
            [this](const std::string& name, engine::Ref*) { posts.push_back(name); });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->setPostHook(nullptr);
        game->setVideoRewardPurpose(0);
        StoreTest::TearDown();
    }
    void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }
    // Calls from a thread of its own, as the Java side does.
    template <typename F>
    void fromOtherThread(F call) {
        std::thread(call).join();
    }

    GameSharedService* game = GameSharedService::getGameInstance();
    GameDataService* data = GameDataService::getGameInstance();
    std::vector<std::string> posts;
};

TEST_F(VideoCompletionTest, CoinRewardShowsTheBoxAndCreditsAtTheNextFrame) {
    game->setVideoRewardPurpose(GameSharedService::kVideoRewardCoins);
    data->setCurrentCoins(5);
    posts.clear();

    fromOtherThread([this] { game->onUnityAdsVideoCompleted(); });
    EXPECT_TRUE(engine::MessageBoxRecord::calls().empty());
    EXPECT_EQ(data->getCurrentCoins(), 5);

    frame();
    ASSERT_EQ(engine::MessageBoxRecord::calls().size(), 1u);
    EXPECT_EQ(engine::MessageBoxRecord::calls()[0].title, "Congratulations!");
    EXPECT_EQ(engine::MessageBoxRecord::calls()[0].text, "You've got 100 coins!");
    EXPECT_EQ(data->getCurrentCoins(), 105);
    // One from the coin store's change, one from the reward itself.
    EXPECT_EQ(posts, (std::vector<std::string>{"NOTIFICATION_COINS_NUM_CHANGE", "NOTIFICATION_COINS_NUM_CHANGE"}));

    frame();
    EXPECT_EQ(engine::MessageBoxRecord::calls().size(), 1u) << "one completion, one reward";
}

TEST_F(VideoCompletionTest, CoinRewardNearTheTopStopsAtTheLargestCount) {
    game->setVideoRewardPurpose(GameSharedService::kVideoRewardCoins);
    data->setCurrentCoins(INT_MAX - 40);
    game->onUnityAdsVideoCompleted();
    frame();
    EXPECT_EQ(data->getCurrentCoins(), INT_MAX);
}

TEST_F(VideoCompletionTest, CompletionsThatGrantNothingChangeNothing) {
    struct Case {
        const char* name;
        int purpose;
        void (GameSharedService::*complete)();
    };
    const std::vector<Case> cases = {
        {"onVideoCompleted, coin purpose", GameSharedService::kVideoRewardCoins, &GameSharedService::onVideoCompleted},
        {"onVideoCompleted, no purpose", 0, &GameSharedService::onVideoCompleted},
        {"onUnityAdsVideoCompleted, no purpose", 0, &GameSharedService::onUnityAdsVideoCompleted},
        {"onUnityAdsVideoCompleted, purpose 1", 1, &GameSharedService::onUnityAdsVideoCompleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->setVideoRewardPurpose(c.purpose);
        fromOtherThread([g = game, complete = c.complete] { (g->*complete)(); });
        frame();
        frame();
        EXPECT_TRUE(engine::MessageBoxRecord::calls().empty());
        EXPECT_TRUE(posts.empty());
        EXPECT_EQ(writes(), 0);
    }
}

} // namespace
