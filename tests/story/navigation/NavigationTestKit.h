// The navigation screens' tests: the screens' shared set-up (tests/ui/ScreenTestKit.h) and the
// way from the title to a level's start, as a player goes.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/MenuItemImage.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/ui/ScreenTestKit.h"

namespace navtest {

class NavigationTest : public uitest::ScreenTest {
protected:
    using uitest::ScreenTest::ScreenTest;

    // From the title, as a player goes: play, the map (where this level's button is open and the
    // next one is not), the level's card and its start. Returns with the level's screen up, 0.7 s
    // after the start. Call it inside ASSERT_NO_FATAL_FAILURE.
    void playLevelFromTitle(int level) {
        show(LQT_StartScene::scene());
        h.stepSeconds(0.8f);
        h.tapNode(screen<LQT_StartScene>()->getPlayButton());
        h.step();
        auto* hall = screen<LQT_HallScene>();
        ASSERT_NE(hall, nullptr);
        ASSERT_TRUE(hall->getLevelButton(level - 1)->isEnabled());
        if (level < 5) {
            EXPECT_FALSE(hall->getLevelButton(level)->isEnabled());
        }
        h.tapNode(hall->getLevelButton(level - 1));
        h.step();
        auto* card = screen<LQT_SelectLevelTipLayer>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getLevel(), level);
        h.tapNode(card->getStartButton());
        h.stepSeconds(0.7f);
    }
};

} // namespace navtest
