// Level 4 played from the title: the map, the level 4 card, the three close-ups with every tool
// in order (sofa with its sewing, fridge, table), the first aid with its three aids, the
// balloons, the display scene holding the room layer, the pass stored and level 5 open.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/story/level4/CleaningTestKit.h"
#include "ui/RMBgLayer.h"
#include "ui/UI_CheerfulBalloon.h"

namespace {

using level4test::CleaningTest;
using level4test::Room;

TEST_F(CleaningTest, FromTheTitleThroughEveryClose_upAndTheFirstAidToTheMapWithLevelFiveOpen) {
    // Passes are stored for levels 1 to 3 only, so LEVEL_4_PASSED_1 can be seen going from false
    // to true further down.
    for (int level = 1; level <= 3; ++level) storePass(level);
    ASSERT_NO_FATAL_FAILURE(playLevelFromTitle(4));
    Room* r = room();
    ASSERT_NE(r, nullptr) << "the card opens the room";

    std::vector<std::string> drags;
    dragLog = &drags;
    std::vector<std::string> steps;
    // The inner lambda copies spot, because the outer call's parameter is gone by the time the
    // step runs, but refers to the shared steps list. The callback made by record("sofa") turns
    // the step "tongs" into "sofa: tongs".
    auto record = [&](const char* spot) {
        return [&steps, spot](const char* step) { steps.push_back(std::string(spot) + ": " + step); };
    };
    cleanSofa(record("sofa"));
    EXPECT_EQ(r->getSpotArrow(Room::kSofa), nullptr);
    EXPECT_EQ(r->getGirl(), nullptr);
    cleanFridge(record("fridge"));
    EXPECT_EQ(r->getSpotArrow(Room::kFridge), nullptr);
    cleanTable(record("table"));
    EXPECT_EQ(r->getSpotArrow(Room::kTable), nullptr);
    ASSERT_NE(r->getGirl(), nullptr) << "the girl walks in after the third spot";
    giveFirstAid(record("first aid"));
    // The whole list is compared, so a step that is missing, repeated or out of order fails, as
    // does a close-up that reports under the wrong spot.
    const std::vector<std::string> expected = {
        "sofa: open", "sofa: trash can", "sofa: tongs", "sofa: vacuum", "sofa: sewing kit", "sofa: stitching",
        "sofa: needle", "fridge: open", "fridge: trash can", "fridge: rubbish", "fridge: sponge", "table: open",
        "table: scrub", "table: dryer blowing", "table: cloth", "first aid: girl", "first aid: tissue",
        "first aid: lotion", "first aid: band-aid"};
    EXPECT_EQ(steps, expected);
    dragLog = nullptr;
    // Only the variable's presence counts; even an empty value prints the drags.
    if (getenv("LQT_PRINT_DRAGS"))
        for (const std::string& line : drags) printf("%s\n", line.c_str());

    ASSERT_NE(h.findFirst<UI_CheerfulBalloon>(), nullptr);
    // Both pointers are taken while the room is on screen, because r is not used again once the
    // display scene has replaced it. The checks below then show that the very same layer and girl
    // were handed over, not copies.
    engine::Layer* home = r->getHomeLayer();
    engine::Node* girl = r->getGirl();
    // The balloons alone do not store the pass; it is found stored once the display scene is up.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_4_PASSED_1"));
    ASSERT_TRUE(h.stepUntil([this] { return screen<LQT_DisplayScene>() != nullptr; }, 300));
    auto* display = screen<LQT_DisplayScene>();
    EXPECT_EQ(home->getParent(), display->getContentHolder());
    EXPECT_EQ(girl->getParent(), home);
    EXPECT_TRUE(display->getBackgroundLayer()->getBackgroundSprite()->isShowingFile("shoushi_ztdz_smt_2.jpg"));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_4_PASSED_1"));
    EXPECT_EQ(game()->getSceneId(), 4);

    h.stepSeconds(1.5f);
    h.tapNode(display->getDoneButton());
    h.step();
    auto* hall = screen<LQT_HallScene>();
    ASSERT_NE(hall, nullptr);
    // Level buttons count from zero, so index 4 is level 5.
    EXPECT_TRUE(hall->getLevelButton(4)->isEnabled()) << "level 5 is open";
}

} // namespace
