// The ladder climb as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessLadder = minigametest::HeadlessTitleTest;

TEST_F(HeadlessLadder, TheScriptClimbsOverTheFirstBombAndPlaysToTheResultAndBack) {
    play(LQT_LADDER_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_ladder", 12, [] {
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_JUMPLADDER_HIGHSCORE"), 6)
            << "four single steps and one two-step";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
