// Card memory as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "minigames/games/cardmemory/MiniGameCardMemoryLayer.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessCardMemory = minigametest::HeadlessTitleTest;

TEST_F(HeadlessCardMemory, TheScriptPlaysARoundFromTheTitleToTheResultAndBack) {
    play(LQT_CARD_MEMORY_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_card_memory", 10, [] {
        // The round ended: every pair found with tries left (a best stored) or no try left.
        const int left = MiniGameCardMemoryLayer::score;
        EXPECT_GE(left, 0);
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_TWO_HIGHSCORE", -1), left > 0 ? left : -1)
            << "the tries left are the best score";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
