// The whack game as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessWhack = minigametest::HeadlessTitleTest;

TEST_F(HeadlessWhack, TheScriptPlaysARoundFromTheTitleToTheResultAndBack) {
    play(LQT_WHACK_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_whack", 11, [] {
        EXPECT_GT(engine::UserDefault::getInstance()->getIntegerForKey("GAME_FOUR_HIGHSCORE"), 0)
            << "the taps hit some targets and the best score was stored";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
