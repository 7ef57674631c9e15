// Level 2 as the headless program plays it: from the title (level 1 already passed) the script
// opens the level 2 card and drags all eight tools through the workshop, leaving one screenshot
// per screen in the build tree for a person to look at, and ends on the map with level 2 stored
// as passed and level 3 open.
#include "engine/platform/UserDefault.h"
#include "engine/scene/MenuItemImage.h"
#include "story/navigation/LQT_HallScene.h"
#include "tests/story/StoryHeadlessKit.h"

namespace {

class HeadlessLevel2 : public storytest::HeadlessStoryTest {
protected:
    HeadlessLevel2() { engine::UserDefault::getInstance()->setBoolForKey("LEVEL_1_PASSED_1", true); }
};

TEST_F(HeadlessLevel2, TheScriptPlaysLevelTwoFromTheTitleToTheMap) {
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_2_PASSED_1"));
    play(LQT_LEVEL2_SCRIPT, LQT_LEVEL2_SCREENS, 18, [] {
        auto* hall = storytest::onScreen<LQT_HallScene>();
        ASSERT_NE(hall, nullptr) << "the script ends on the map";
        EXPECT_TRUE(hall->getLevelButton(2)->isEnabled()) << "level 3 is open";
    });
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_2_PASSED_1"));
}

} // namespace
