// Level 1 as the headless program plays it: the script taps and drags through every screen from
// the title to the map, leaving one screenshot per screen in the build tree for a person to look
// at, and ends with the level stored as passed and level 2 open on the map.
#include "engine/scene/MenuItemImage.h"
#include "services/GameSharedService.h"
#include "story/navigation/LQT_HallScene.h"
#include "tests/story/StoryHeadlessKit.h"

namespace {

class HeadlessLevel1 : public storytest::HeadlessStoryTest {
protected:
    HeadlessLevel1() {
        GameSharedService* game = GameSharedService::getGameInstance();
        game->setIsFirstGirl(true);
        game->setIsSecondGirl(true);
        game->setIsThirdGirl(true);
        game->setIsFirstIn(true);
        game->setPillowGirlIndex(0);
    }
};

TEST_F(HeadlessLevel1, TheScriptPlaysLevelOneFromTheTitleToTheMap) {
    play(LQT_LEVEL1_SCRIPT, LQT_LEVEL1_SCREENS, 14, [] {
        auto* hall = storytest::onScreen<LQT_HallScene>();
        ASSERT_NE(hall, nullptr) << "the script ends on the map";
        EXPECT_TRUE(hall->getLevelButton(1)->isEnabled()) << "level 2 is open";
    });
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_1_PASSED_1"));
    GameSharedService* game = GameSharedService::getGameInstance();
    EXPECT_EQ(game->getSelectedDress(2, "LQT_DRESSED_UNLCOK_LIANYIQUN_NV"), 3);
    EXPECT_EQ(game->getSelectedDress(2, "LQT_DRESSED_UNLCOK_SHANGYI_NV"), 0) << "the dress replaced the top";
    EXPECT_EQ(game->getSelectedDress(1, "LQT_DRESSED_UNLCOK_KUZI_NV"), 5);
    EXPECT_EQ(game->getSelectedDress(1, "LQT_DRESSED_UNLCOK_XIEZI_NV"), 1);
    EXPECT_EQ(game->getSelectedDress(3, "LQT_DRESSED_UNLCOK_TOUSHI_NV_"), 4);
}

} // namespace
