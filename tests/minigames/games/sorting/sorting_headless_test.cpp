// The sorting game as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessSorting = minigametest::HeadlessTitleTest;

TEST_F(HeadlessSorting, TheScriptSwipesARoundFromTheTitleToTheResultAndBack) {
    engine::Random::instance().seed(8);
    play(LQT_SORTING_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_sorting", 11, [] {
        EXPECT_GT(engine::UserDefault::getInstance()->getIntegerForKey("GAME_THREE_HIGHSCORE"), 0)
            << "some swipes went to the right box and the best score was stored";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
