// Level 4 as the headless program plays it, from the title: the map, the card, the room, each
// close-up with every tool, the first aid, the balloons, the display scene and the map with
// level 5 open; one screenshot per screen, left in the build tree for a person to look at.
#include "engine/platform/UserDefault.h"
#include "engine/scene/MenuItemImage.h"
#include "services/GameSharedService.h"
#include "story/navigation/LQT_HallScene.h"
#include "tests/story/StoryHeadlessKit.h"

namespace {

class HeadlessLevel4 : public storytest::HeadlessStoryTest {
protected:
    HeadlessLevel4() {
        for (int level = 1; level <= 3; ++level)
            engine::UserDefault::getInstance()->setBoolForKey(engine::format("LEVEL_%d_PASSED_1", level).c_str(), true);
    }
};

TEST_F(HeadlessLevel4, TheScriptCleansTheRoomGivesTheFirstAidAndEndsOnTheMapWithLevelFiveOpen) {
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_4_PASSED_1"));
    play(LQT_LEVEL4_SCRIPT, LQT_LEVEL4_SCREENS, 24, [] {
        auto* hall = storytest::onScreen<LQT_HallScene>();
        ASSERT_NE(hall, nullptr) << "the script ends on the map";
        EXPECT_TRUE(hall->getLevelButton(4)->isEnabled()) << "level 5 is open";
    });
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_4_PASSED_1"));
    EXPECT_EQ(GameSharedService::getGameInstance()->getSceneId(), 4);
}

} // namespace
