// The brick breaker as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessBreakOut = minigametest::HeadlessTitleTest;

TEST_F(HeadlessBreakOut, TheScriptDragsThePaddleThroughARoundFromTheTitleToTheResultAndBack) {
    engine::Random::instance().seed(4);
    play(LQT_BREAKOUT_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_breakout", 9, [] {
        EXPECT_GT(engine::UserDefault::getInstance()->getIntegerForKey("GAME_HITBRICK_HIGHSCORE"), 0)
            << "the ball knocked out some bricks and the best score was stored";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
