// The hub as the headless program plays it: one script from the title through a round of the
// stand-in game to a new hub and back to the title, one from a story scene's gift button to the
// hub and back. Their screenshots stay in the build tree (screens/) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"
#include "tests/minigames/support/StandInGame.h"

namespace {

using minigametest::onScreen;
using HeadlessHub = minigametest::HeadlessTitleTest;

TEST_F(HeadlessHub, TheScriptPlaysARoundFromTheTitleAndComesBackToIt) {
    minigametest::StandInGame::Installed standIn(6, 360, 1);
    play(LQT_TITLE_TO_HUB_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_hub", 10, [] {
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ONE_HIGHSCORE"), 3) << "three taps";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

TEST_F(HeadlessHub, TheGiftButtonOpensTheHubOverTheStoryAndCloseComesBack) {
    play(LQT_GIFT_TO_HUB_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/gift_to_hub", 3, [] {
        EXPECT_TRUE(titlekit::dressingRoomOnScreen()) << "the script ends in the dressing room";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
