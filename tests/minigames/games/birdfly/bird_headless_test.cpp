// The bird flight as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessBird = minigametest::HeadlessTitleTest;

TEST_F(HeadlessBird, TheScriptFliesARoundFromTheTitleToTheResultAndBack) {
    play(LQT_BIRD_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_bird", 10, [] {
        EXPECT_GT(engine::UserDefault::getInstance()->getIntegerForKey("GAME_SIX_HIGHSCORE"), 0)
            << "the distance flown was stored";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
