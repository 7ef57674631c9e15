// Level 3 as the headless program plays it, from the title: one script wins the fight after its
// tutorial and ends on the level map with level 4 open; the other loses it and retries. Each
// leaves one screenshot per screen in the build tree for a person to look at.
#include "engine/base/Random.h"
#include "engine/scene/MenuItemImage.h"
#include "services/GameSharedService.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/pillows/LQT_PillowFightScene.h"
#include "tests/story/StoryHeadlessKit.h"

namespace {

// Levels 1 and 2 passed, so the map opens level 3; the random source seeded, so the girls'
// pauses are those the scripts were written against.
class HeadlessLevel3 : public storytest::HeadlessStoryTest {
protected:
    HeadlessLevel3() {
        engine::UserDefault::getInstance()->setBoolForKey("LEVEL_1_PASSED_1", true);
        engine::UserDefault::getInstance()->setBoolForKey("LEVEL_2_PASSED_1", true);
        engine::Random::instance().seed(20);
    }
};

TEST_F(HeadlessLevel3, TheWinScriptPlaysTheTutorialAndTheFightFromTheTitleToTheMap) {
    play(LQT_LEVEL3_WIN_SCRIPT, std::string(LQT_LEVEL3_SCREENS) + "/win", 8, [] {
        auto* hall = storytest::onScreen<LQT_HallScene>();
        ASSERT_NE(hall, nullptr) << "the script ends on the map";
        EXPECT_TRUE(hall->getLevelButton(3)->isEnabled()) << "level 4 is open";
    });
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_3_PASSED_1"));
    EXPECT_EQ(GameSharedService::getGameInstance()->getSceneId(), 3);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(LQT_PillowFightScene::kTutorialKey, true))
        << "the map asks for the tutorial again";
}

TEST_F(HeadlessLevel3, TheLoseScriptLosesTheFightAndRetriesWithoutTheTutorial) {
    play(LQT_LEVEL3_LOSE_SCRIPT, std::string(LQT_LEVEL3_SCREENS) + "/lose", 6, [] {
        auto* fight = storytest::onScreen<LQT_PillowFightScene>();
        ASSERT_NE(fight, nullptr) << "the script ends in the retried fight";
        EXPECT_TRUE(fight->isTutorialDone()) << "a retry keeps the tutorial done";
        EXPECT_FALSE(fight->isResultShown());
        EXPECT_NE(fight->getGirl(3), nullptr);
    });
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_3_PASSED_1"));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LQT_PillowFightScene::kTutorialKey, false));
}

} // namespace
