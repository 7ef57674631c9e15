// Level 5 as the headless program plays it, from the title: the map, the card, the spa, girl 1
// treated with every tool, done, and the display scene; one screenshot per screen, left in the
// build tree for a person to look at.
#include <string>

#include "engine/platform/UserDefault.h"
#include "services/GameSharedService.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "tests/story/StoryHeadlessKit.h"

namespace {

class HeadlessLevel5 : public storytest::HeadlessStoryTest {
protected:
    HeadlessLevel5() {
        for (int level = 1; level <= 4; ++level)
            engine::UserDefault::getInstance()->setBoolForKey(engine::format("LEVEL_%d_PASSED_1", level).c_str(), true);
    }
};

TEST_F(HeadlessLevel5, TheScriptTreatsAGirlFromTheSaltToTheTonerAndEndsOnTheDisplayScene) {
    play(LQT_LEVEL5_SCRIPT, LQT_LEVEL5_SCREENS, 17, [] {
        EXPECT_NE(storytest::onScreen<LQT_DisplayScene>(), nullptr) << "the script ends on the display scene";
    });
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_5_PASSED_1"));
    EXPECT_EQ(GameSharedService::getGameInstance()->getSceneId(), 5);
}

} // namespace
