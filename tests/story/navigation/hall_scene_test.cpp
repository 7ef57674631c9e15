// The level map: which levels are open and where the marker stands over the stored passes, the
// buttons' pictures and places, the tutorial flag, and the ways out (a level's card, the title).
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/story/navigation/NavigationTestKit.h"

using engine::Vec2;

namespace {

class HallTest : public navtest::NavigationTest {
protected:
    LQT_HallScene* showHall() {
        show(LQT_HallScene::scene());
        return screen<LQT_HallScene>();
    }
};

TEST_F(HallTest, OpenLevelsAndMarkerFollowTheStoredPasses) {
    struct Case {
        std::vector<int> passed;  // level flags set for girl 1
        int maxPassed;
        int open;                 // levels 1..open enabled
        int marker;               // level carrying the marker, 0 for none
    };
    const Case cases[] = {
        {{}, 0, 1, 1},
        {{1}, 1, 2, 2},
        {{1, 2}, 2, 3, 3},
        {{3}, 3, 4, 4},  // the highest flag decides, lower ones missing
        {{1, 2, 3, 4}, 4, 5, 5},
        {{1, 2, 3, 4, 5}, 5, 5, 0},
        {{6}, 6, 5, 0},
        {{7}, 7, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.passed));
        for (int level = 1; level <= 7; ++level)
            engine::UserDefault::getInstance()->setBoolForKey(engine::format("LEVEL_%d_PASSED_1", level).c_str(), false);
        for (int level : c.passed) storePass(level);
        // Another girl's passes play no part.
        storePass(5, 2);
        LQT_HallScene* hall = showHall();
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->getMaxLevelPassed(), c.maxPassed);
        for (int i = 0; i < LQT_HallScene::kLevelCount; ++i) {
            engine::MenuItemImage* button = hall->getLevelButton(i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getTag(), 100 + i);
            EXPECT_EQ(button->isEnabled(), i < c.open) << "level " << i + 1;
            EXPECT_EQ(hall->bMaxStagePlayed(1, i + 1), i + 1 == c.marker);
        }
        engine::Sprite* marker = hall->getMarker();
        if (c.marker == 0) {
            EXPECT_EQ(marker, nullptr);
            EXPECT_TRUE(h.findSpritesByFile("common/ui_mapjt_1.png").empty());
            continue;
        }
        ASSERT_NE(marker, nullptr);
        // Its bottom-left corner on the button's centre.
        const Vec2 corner = marker->convertToWorldSpace(Vec2::ZERO);
        const Vec2 centre = engine::testing::Harness::worldCenter(hall->getLevelButton(c.marker - 1));
        EXPECT_NEAR(corner.x, centre.x, 1e-2);
        EXPECT_NEAR(corner.y, centre.y, 1e-2);
    }
}

TEST_F(HallTest, ButtonsShowOddPicturesOpenAndEvenOnesClosed) {
    LQT_HallScene* hall = showHall();
    for (int i = 0; i < LQT_HallScene::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        engine::MenuItemImage* button = hall->getLevelButton(i);
        const auto* normal = static_cast<engine::Sprite*>(button->getNormalImage());
        const auto* disabled = static_cast<engine::Sprite*>(button->getDisabledImage());
        EXPECT_TRUE(normal->isShowingFile(engine::format("map_mhgy_%d.png", 2 * i + 1)));
        EXPECT_TRUE(disabled->isShowingFile(engine::format("map_mhgy_%d.png", 2 * i + 2)));
        EXPECT_EQ(engine::testing::Harness::isShown(disabled), i > 0);
        EXPECT_EQ(engine::testing::Harness::isShown(normal), i == 0);
    }
}

TEST_F(HallTest, ButtonsSitAtTheirMapSpotsAndStretchWithTheMap) {
    const engine::Size map = uitest::manifestSize("map_k.jpg");
    const float sx = 640 / map.width, sy = 960 / map.height;
    const Vec2 spots[] = {{221, 224}, {605, 237}, {215, 624}, {589.5f, 633}, {386, 983}};
    LQT_HallScene* hall = showHall();
    EXPECT_NEAR(hall->getMap()->getScaleX(), sx, 1e-5);
    EXPECT_NEAR(hall->getMap()->getScaleY(), sy, 1e-5);
    for (int i = 0; i < LQT_HallScene::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        const Vec2 at = engine::testing::Harness::worldCenter(hall->getLevelButton(i));
        EXPECT_NEAR(at.x, spots[i].x * sx, 1e-2);
        EXPECT_NEAR(at.y, (map.height - spots[i].y) * sy, 1e-2);
    }
}

TEST_F(HallTest, TheMarkerBlinksBetweenItsTwoPicturesHalfSeen) {
    LQT_HallScene* hall = showHall();
    engine::Sprite* marker = hall->getMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getOpacity(), 127);
    EXPECT_TRUE(marker->isShowingFile("common/ui_mapjt_1.png"));
    h.stepSeconds(0.3f);
    h.step();
    EXPECT_TRUE(marker->isShowingFile("common/ui_mapjt_2.png"));
    h.stepSeconds(0.3f);
    EXPECT_TRUE(marker->isShowingFile("common/ui_mapjt_1.png"));
    h.stepSeconds(3.0f);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);  // forever
}

TEST_F(HallTest, TheBackButtonIsMirroredAtTheTopLeft) {
    LQT_HallScene* hall = showHall();
    engine::MenuItemImage* back = hall->getBackButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getScaleX(), -1);
    const engine::Size size = uitest::manifestSize("map_ui_1.png");
    const Vec2 at = back->getParent()->getPosition();
    EXPECT_NEAR(at.x, 0.6f * size.width, 1e-3);
    EXPECT_NEAR(at.y, 960 - 0.5f * size.height, 1e-3);
    // Its layer stands above the map layer in the scene.
    EXPECT_EQ(back->getParent()->getParent()->getLocalZOrder(), 10);
}

TEST_F(HallTest, EveryVisitReArmsThePillowFightTutorialAndHidesTheBanner) {
    engine::UserDefault::getInstance()->setBoolForKey("GAME_PILLOW_FIGHT_HAVETIP", true);
    showHall();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("GAME_PILLOW_FIGHT_HAVETIP", true));
    ASSERT_EQ(javaCalls("logFlurryEvent"), 1u);
    EXPECT_EQ(callsOf("logFlurryEvent")[0].arg(0), "LQT_HallScene");
    // Once while building, once on entering.
    ASSERT_EQ(javaCalls("showAD"), 2u);
    for (const auto& call : callsOf("showAD")) EXPECT_EQ(call.arg(0), "false");
}

TEST_F(HallTest, AnOpenLevelOpensItsCardAClosedOneNothing) {
    storePass(1);
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        LQT_HallScene* hall = showHall();
        h.tapNode(hall->getLevelButton(level - 1));
        h.step();
        auto* card = screen<LQT_SelectLevelTipLayer>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getLevel(), level);
    }
    LQT_HallScene* hall = showHall();
    engine::Scene* map = h.runningScene();
    h.tapNode(hall->getLevelButton(2));  // level 3: closed
    h.step();
    EXPECT_EQ(h.runningScene(), map);
    EXPECT_EQ(audioCalls("playEffect"), 0u);
}

TEST_F(HallTest, BackReturnsToTheTitleWithItsSound) {
    LQT_HallScene* hall = showHall();
    h.tapNode(hall->getBackButton());
    h.step();
    EXPECT_NE(screen<LQT_StartScene>(), nullptr);
    EXPECT_EQ(audioCalls("playEffect", "sub_button.wav"), 1u);
}

} // namespace
