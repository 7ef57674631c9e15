// The level card: its pictures over girl and level, its strip, the interstitial request, and
// start and back. Until a level's scene joins the game, start says so once and the card stays.
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "tests/story/navigation/NavigationTestKit.h"

using engine::Vec2;

namespace {

class CardTest : public navtest::NavigationTest {
protected:
    LQT_SelectLevelTipLayer* showCard(int level) {
        show(LQT_SelectLevelTipLayer::scene(level));
        return screen<LQT_SelectLevelTipLayer>();
    }
};

TEST_F(CardTest, LevelPictureNumbersOverGirlAndLevel) {
    const int expected[3][5] = {{2, 5, 8, 9, 10}, {3, 6, 8, 9, 11}, {4, 7, 8, 9, 12}};
    for (int girl = 1; girl <= 3; ++girl)
        for (int level = 1; level <= 5; ++level)
            EXPECT_EQ(LQT_SelectLevelTipLayer::levelPictureNumber(level, girl), expected[girl - 1][level - 1])
                << "girl " << girl << ", level " << level;
}

TEST_F(CardTest, TheCardShowsItsLevelsPictures) {
    const int forGirl1[] = {2, 5, 8, 9, 10};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        LQT_SelectLevelTipLayer* card = showCard(level);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->getLevelPicture()->isShowingFile(engine::format("ui_smt_%d.png", forGirl1[level - 1])));
        EXPECT_NE(h.findSpriteByFile(engine::format("ui_smtt_%d.png", level)), nullptr);
        EXPECT_NE(h.findSpriteByFile(engine::format("ui_smwz_%d.png", level)), nullptr);
        EXPECT_NE(h.findSpriteByFile("ui_smtr_1.png"), nullptr);
    }
}

TEST_F(CardTest, TheStripCarriesBackTitleAndStartAlongTheTop) {
    LQT_SelectLevelTipLayer* card = showCard(2);
    const float strip = uitest::manifestSize("ui_smt_18.png").height;
    const float button = uitest::manifestSize("ui_tsjm_button_3.png").width;
    const Vec2 start = engine::testing::Harness::worldCenter(card->getStartButton());
    const Vec2 back = engine::testing::Harness::worldCenter(card->getBackButton());
    const Vec2 title = engine::testing::Harness::worldCenter(h.findSpriteByFile("ui_smwz_2.png"));
    EXPECT_NEAR(start.x, 640 - button / 2, 1e-3);
    EXPECT_NEAR(back.x, button / 2, 1e-3);
    EXPECT_NEAR(title.x, 320, 1e-3);
    for (const Vec2& p : {start, back, title}) EXPECT_NEAR(p.y, 960 - strip / 2, 1e-3);
    engine::Sprite* stripSprite = h.findSpriteByFile("ui_smt_18.png");
    EXPECT_NEAR(stripSprite->getBoundingBox().size.width, 640, 1e-3);
    // The level picture on the portrait at (0.43 of its width, 462).
    const engine::Size portrait = uitest::manifestSize("ui_smtr_1.png");
    EXPECT_NEAR(card->getLevelPicture()->getPositionX(), 0.43f * portrait.width, 1e-3);
    EXPECT_EQ(card->getLevelPicture()->getPositionY(), 462);
}

TEST_F(CardTest, ChartBoostIsAskedForOnce0_6SecondsAfterTheCardOpens) {
    showCard(1);
    h.stepSeconds(0.55f);
    EXPECT_EQ(javaCalls("loadChartBoost"), 0u);
    h.stepSeconds(0.1f);
    EXPECT_EQ(javaCalls("loadChartBoost"), 1u);
    h.stepSeconds(2.0f);
    EXPECT_EQ(javaCalls("loadChartBoost"), 1u);
}

TEST_F(CardTest, ACardLeftEarlierAsksForNothing) {
    LQT_SelectLevelTipLayer* card = showCard(1);
    h.stepSeconds(0.3f);
    h.tapNode(card->getBackButton());
    h.stepSeconds(1.0f);
    EXPECT_NE(screen<LQT_HallScene>(), nullptr);
    EXPECT_EQ(javaCalls("loadChartBoost"), 0u);
}

// Every level has its scene: a double start tap opens it once, 0.6 s later (the stand-in that
// kept the card up for a level without a scene is gone). Each level's own tests play it.
TEST_F(CardTest, ADoubleStartTapOpensTheLevelOnce) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        LQT_SelectLevelTipLayer* card = showCard(level);
        engine::Scene* cardScene = h.runningScene();
        engine::AudioEngine::getInstance()->clearCalls();
        h.clearLog();
        h.tapNode(card->getStartButton());
        EXPECT_FALSE(card->getStartButton()->isEnabled());
        h.tapNode(card->getStartButton());
        h.stepSeconds(0.5f);
        EXPECT_EQ(h.runningScene(), cardScene);
        h.stepSeconds(1.0f);
        EXPECT_NE(h.runningScene(), cardScene);
        EXPECT_EQ(screen<LQT_SelectLevelTipLayer>(), nullptr);
        EXPECT_EQ(h.logCount("is not available yet"), 0u);
        EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);
    }
    EXPECT_EQ(LQT_SelectLevelTipLayer::createLevelScene(6), nullptr);
}

TEST_F(CardTest, BackAfterStartReturnsToTheMapAndTheLevelNeverOpens) {
    LQT_SelectLevelTipLayer* card = showCard(2);
    h.tapNode(card->getStartButton());
    h.stepSeconds(0.2f);
    h.tapNode(card->getBackButton());
    h.stepSeconds(1.0f);
    EXPECT_NE(screen<LQT_HallScene>(), nullptr);
    EXPECT_EQ(h.logCount("is not available yet"), 0u);
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 2u);
}

TEST_F(CardTest, TheBannerIsHiddenAndTheLayersStackAboveTheCard) {
    engine::Scene* scene = LQT_SelectLevelTipLayer::scene(3);
    show(scene);
    ASSERT_EQ(javaCalls("showAD"), 1u);
    EXPECT_EQ(callsOf("showAD")[0].arg(0), "false");
    auto children = scene->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_NE(dynamic_cast<LQT_SelectLevelTipLayer*>(children.at(0)), nullptr);
    EXPECT_EQ(children.at(0)->getLocalZOrder(), 1);
    EXPECT_EQ(children.at(1)->getLocalZOrder(), 2);
    EXPECT_EQ(children.at(2)->getLocalZOrder(), 2);
}

} // namespace
