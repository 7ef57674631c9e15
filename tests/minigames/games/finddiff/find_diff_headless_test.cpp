// Odd picture out as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessFindDiff = minigametest::HeadlessTitleTest;

TEST_F(HeadlessFindDiff, TheScriptPlaysARoundFromTheTitleToTheResultAndBack) {
    play(LQT_FIND_DIFF_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_find_diff", 11, [] {
        const int best = engine::UserDefault::getInstance()->getIntegerForKey("GAME_ONE_HIGHSCORE", 0);
        EXPECT_GT(best, 0) << "the taps found odd pictures and the best score was stored";
        EXPECT_EQ(best % 2, 0) << "two points a find";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
