// The coin store: notifications follow every stored change of the coins and nothing else, and
// crediting cannot wrap a large balance into a negative one.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "services/GameDataService.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "tests/services/state/StoreOnDisk.h"

namespace {

// Drives GameDataService on a fresh store directory while a post hook gathers the name of each
// notification sent. The tests set those names against the coin values in memory and on disk, then
// check that a level-up adds the mini-game coins without leaving the int range.
constexpr const char* kCoinsChanged = "NOTIFICATION_COINS_NUM_CHANGE";

class GameDataServiceTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Director::getInstance()->reset();
        engine::NotificationCenter::getInstance()->setPostHook(
            [this](const std::string& name, engine::Ref* object) {
                posts.push_back(name);
                EXPECT_EQ(object, nullptr);
            });
    }
    // The hook captures this fixture and the notification center is a shared instance, so the hook
    // must go before the fixture does.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->setPostHook(nullptr);
        StoreTest::TearDown();
    }

    GameDataService* data = GameDataService::getGameInstance();
    std::vector<std::string> posts;
};

TEST_F(GameDataServiceTest, CoinChangeIsStoredThenAnnouncedOnce) {
    data->setCurrentCoins(30);
    EXPECT_EQ(posts, std::vector<std::string>{kCoinsChanged});
    EXPECT_EQ(storedEntries().at("My_Coins"), (StoredEntry{"int", "30"}));

    const int writesBefore = writes();
    // Setting the same count again is the case under test: the post list and the write counter
    // must both stay where they were.
    data->setCurrentCoins(30);
    EXPECT_EQ(posts.size(), 1u) << "an unchanged count is not announced";
    EXPECT_EQ(writes(), writesBefore) << "an unchanged count is not written";
}

TEST_F(GameDataServiceTest, LevelAndMiniGameCoinsPostNothing) {
    data->setCurrentLevel(4);
    data->setCurrentMiniGameGetCoins(12);
    data->setCurrentMiniGameGetCoins(12);
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(data->getCurrentLevel(), 4);
    EXPECT_EQ(data->getCurrentMiniGameGetCoins(), 12);
}

TEST_F(GameDataServiceTest, LevelUpAddsTheMiniGameCoinsEachTime) {
    data->setCurrentCoins(10);
    data->setCurrentMiniGameGetCoins(25);
    // Setting the coins to 10 has already posted once, so the list is emptied to count the
    // level-ups alone: 10 + 25 + 25 = 60, with one post for each change.
    posts.clear();
    data->levelUpInMiniGameUpLoadData();
    data->levelUpInMiniGameUpLoadData();
    EXPECT_EQ(data->getCurrentCoins(), 60);
    EXPECT_EQ(data->getCurrentMiniGameGetCoins(), 25) << "the mini-game coins keep their value";
    EXPECT_EQ(posts.size(), 2u);
}

TEST_F(GameDataServiceTest, LevelUpSumStaysInRange) {
    struct Case {
        int coins, miniGame, expected;
    };
    // Sums past either end stop there: INT_MAX - 10 + 100 gives INT_MAX and INT_MIN + 5 - 100
    // gives INT_MIN. The other rows add normally.
    const std::vector<Case> cases = {
        {INT_MAX - 10, 100, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, -100, INT_MIN},
        {-50, 20, -30},
        {7, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " + " + std::to_string(c.miniGame));
        data->setCurrentCoins(c.coins);
        data->setCurrentMiniGameGetCoins(c.miniGame);
        data->levelUpInMiniGameUpLoadData();
        EXPECT_EQ(data->getCurrentCoins(), c.expected);
    }
}

} // namespace
