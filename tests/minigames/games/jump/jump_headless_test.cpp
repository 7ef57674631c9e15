// The tilt jump as the headless program plays it from the title, with a screenshot of each
// screen (under screens/ in the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HeadlessTitle.h"

namespace {

using HeadlessJump = minigametest::HeadlessTitleTest;

TEST_F(HeadlessJump, TheScriptTiltsTheClimbThroughARoundFromTheTitleToTheResultAndBack) {
    engine::Random::instance().seed(3);
    play(LQT_JUMP_SCRIPT, std::string(LQT_MINIGAME_SCREENS) + "/title_to_jump", 10, [] {
        EXPECT_GT(engine::UserDefault::getInstance()->getIntegerForKey("GAME_FIVE_HIGHSCORE"), 1000)
            << "the climb went above the start and the best score was stored";
        EXPECT_TRUE(titlekit::titleOnScreen()) << "the script ends on the title";
        EXPECT_EQ(engine::Director::getInstance()->getStackDepth(), 1u);
    });
}

} // namespace
