// The in-memory state of the dress-up round: what a launch starts with, and what the end of a
// round in the display scene keeps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "services/GameSharedService.h"

namespace {

class RoundStateTest : public ::testing::Test {
protected:
    GameSharedService* game = GameSharedService::getGameInstance();
};

// The instance a launch creates; checked in a process of its own so that no other test has
// touched it.
TEST(RoundStateAtLaunch, StartsANewRoundWithMusicOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GameSharedService* game = GameSharedService::getGameInstance();
            const bool fresh = game->getPeopleIndex() == 1 && game->getPillowGirlIndex() == 0 &&
                               game->getIsFirstGirl() && game->getIsSecondGirl() && game->getIsThirdGirl() &&
                               game->getIsFirstIn() && game->getSceneId() == 0 && game->getIsPlayMusic() &&
                               game->getVideoRewardPurpose() == 0 && game->getNotificationRootNode() == nullptr &&
                               game->getShareNodes().size() == 0;
            std::exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RoundStateTest, ResetPartKeepsTheRoundAsItWas) {
    game->setIsFirstGirl(false);
    game->setIsSecondGirl(true);
    game->setIsFirstIn(false);
    game->setPillowGirlIndex(3);
    game->setSceneId(2);
    game->setIsPlayMusic(false);
    game->resetPart();
    EXPECT_FALSE(game->getIsFirstGirl());
    EXPECT_TRUE(game->getIsSecondGirl());
    EXPECT_FALSE(game->getIsFirstIn());
    EXPECT_EQ(game->getPillowGirlIndex(), 3);
    EXPECT_EQ(game->getSceneId(), 2);
    EXPECT_FALSE(game->getIsPlayMusic());
}

} // namespace
