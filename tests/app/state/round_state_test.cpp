// The in-memory state of the dress-up round: what a launch starts with, and what the end of a
// round in the display scene keeps.
#include <gtest/gtest.h>

#include "app/GameSharedService.h"

namespace {

class RoundStateTest : public ::testing::Test {
protected:
    GameSharedService* game = GameSharedService::getGameInstance();
};

TEST_F(RoundStateTest, FreshStateStartsANewRoundWithMusicOn) {
    EXPECT_EQ(game->getPeopleIndex(), 1);
    EXPECT_EQ(game->getPillowGirlIndex(), 0);
    EXPECT_TRUE(game->getIsFirstGirl());
    EXPECT_TRUE(game->getIsSecondGirl());
    EXPECT_TRUE(game->getIsThirdGirl());
    EXPECT_TRUE(game->getIsFirstIn());
    EXPECT_EQ(game->getSceneId(), 0);
    EXPECT_TRUE(game->getIsPlayMusic());
    EXPECT_EQ(game->getVideoRewardPurpose(), 0);
    EXPECT_EQ(game->getNotificationRootNode(), nullptr);
    EXPECT_EQ(game->getShareNodes().size(), 0u);
}

TEST_F(RoundStateTest, ResetPartKeepsTheRoundAsItWas) {
    game->setIsFirstGirl(false);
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
