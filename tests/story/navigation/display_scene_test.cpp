// The display scene: the background by scene id, the taken-over content (in place, with
// everything under it stopped), share (a written screenshot handed to Java once until the app
// comes back), done (back to the map once), and the screen's timers.
#include <filesystem>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Repeat.h"
#include "engine/core/Configuration.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "tests/story/navigation/NavigationTestKit.h"
#include "ui/RMBgLayer.h"

using engine::Vec2;

namespace {

// A stand-in for a finished level: a scene with a layer at its origin holding the content,
// which carries a sprite with a running action and a timer.
struct Level {
    Level() {
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        content = engine::Layer::create();
        layer->addChild(content, 3);
        piece = engine::Sprite::create("common/ui_done.png");
        piece->setPosition(200, 300);
        content->addChild(piece);
        piece->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, Vec2(1, 0))));
        content->schedule([this](float) { ++ticks; }, 0.1f, "tick");
    }
    engine::Scene* scene;
    engine::Layer* layer;
    engine::Layer* content;
    engine::Sprite* piece;
    int ticks = 0;
};

class DisplayTest : public navtest::NavigationTest {
protected:
    // Plays the level for a moment, then hands its content to the display scene.
    LQT_DisplayScene* finish(int sceneId = 1) {
        show(level.scene);
        h.step(3);
        GameSharedService::getGameInstance()->setSceneId(sceneId);
        h.replaceScene(LQT_DisplayScene::scene(level.content, nullptr, nullptr));
        h.step();
        return screen<LQT_DisplayScene>();
    }
    std::string screenshotPath() const { return h.writablePath() + "screen.png"; }

    Level level;
};

TEST_F(DisplayTest, TheBackgroundFollowsTheSceneId) {
    const std::pair<int, const char*> cases[] = {{1, "ui_bg_1.jpg"}, {2, "ui_bg_2.jpg"}, {3, "ui_bg_2.jpg"},
                                                 {4, "shoushi_ztdz_smt_2.jpg"}, {5, "ui_bg_1.jpg"},
                                                 // No level finishes with these; the dress-up picture stands in.
                                                 {0, "ui_bg_1.jpg"}, {6, "ui_bg_1.jpg"}, {-3, "ui_bg_1.jpg"}};
    for (auto [id, picture] : cases) {
        SCOPED_TRACE(id);
        h.clearLog();
        GameSharedService::getGameInstance()->setSceneId(id);
        show(LQT_DisplayScene::scene(nullptr, nullptr, nullptr));
        auto* display = screen<LQT_DisplayScene>();
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->getBackgroundLayer(), nullptr);
        EXPECT_TRUE(display->getBackgroundLayer()->getBackgroundSprite()->isShowingFile(picture));
        EXPECT_EQ(h.logCount("names no level"), id >= 1 && id <= 5 ? 0u : 1u);
    }
}

TEST_F(DisplayTest, TheContentKeepsItsPlaceAndEverythingUnderItStops) {
    show(level.scene);
    h.step(3);
    const Vec2 before = level.piece->convertToWorldSpace(Vec2::ZERO);
    const int ticks = level.ticks;
    GameSharedService::getGameInstance()->setSceneId(1);
    h.replaceScene(LQT_DisplayScene::scene(level.content, nullptr, nullptr));
    h.step();
    auto* display = screen<LQT_DisplayScene>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(level.content->getParent(), display->getContentHolder());
    EXPECT_EQ(display->getContentHolder()->getParent(), display->getContentLayer());
    const Vec2 after = level.piece->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    h.stepSeconds(1);
    EXPECT_EQ(level.piece->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level.ticks, ticks);
    EXPECT_NEAR(level.piece->convertToWorldSpace(Vec2::ZERO).x, after.x, 1e-3);
    EXPECT_TRUE(engine::testing::Harness::isShown(level.piece));
}

// A level's skeleton reports into the level; once its content is shown here, no report may
// reach the level that is gone, also when the level took the content off its tree itself.
TEST_F(DisplayTest, SkeletonsInTheContentNeverCallBackIntoTheLevelTheyLeft) {
    for (bool detachedByTheLevel : {false, true}) {
        SCOPED_TRACE(detachedByTheLevel);
        Level lvl;
        auto* girl = engine::spine::SkeletonAnimation::createWithFile(
            "Skeletal_animation/PillowFight/PillowFight.json", "Skeletal_animation/PillowFight/PillowFight.atlas", 1);
        ASSERT_NE(girl, nullptr);
        lvl.content->addChild(girl);
        int reports = 0;
        girl->setCompleteListener([&reports](int, int) { ++reports; });
        girl->setStartListener([&reports](int) { ++reports; });
        girl->setAnimation(0, "rwdj_normal", true);
        girl->scheduleUpdate();
        show(lvl.scene);
        h.stepSeconds(3);
        ASSERT_GT(reports, 0) << "the skeleton reports while its level runs";

        reports = 0;
        lvl.content->retain();
        if (detachedByTheLevel) lvl.content->removeFromParentAndCleanup(false);
        h.replaceScene(LQT_DisplayScene::scene(lvl.content, nullptr, nullptr));
        lvl.content->release();
        h.stepSeconds(3);
        girl->setAnimation(0, "rw1_dong", false);
        girl->update(5);
        EXPECT_EQ(reports, 0);
    }
}

TEST_F(DisplayTest, ShareWritesTheScreenAndHandsItsPathToJavaOnceUntilTheAppReturns) {
    LQT_DisplayScene* display = finish();
    h.tapNode(display->getShareButton());
    h.step();
    ASSERT_EQ(javaCalls("showNativeShareUI"), 1u);
    EXPECT_EQ(callsOf("showNativeShareUI")[0].arg(0), "");
    EXPECT_EQ(callsOf("showNativeShareUI")[0].arg(1), screenshotPath());
    EXPECT_TRUE(std::filesystem::is_regular_file(screenshotPath()));
    EXPECT_FALSE(display->getShareButton()->isEnabled());
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);

    h.tapNode(display->getShareButton());
    h.step(2);
    EXPECT_EQ(javaCalls("showNativeShareUI"), 1u);

    engine::NotificationCenter::getInstance()->postNotification(LQT_DisplayScene::kShareEnableNotification);
    EXPECT_TRUE(display->getShareButton()->isEnabled());
    h.tapNode(display->getShareButton());
    h.step();
    EXPECT_EQ(javaCalls("showNativeShareUI"), 2u);
}

TEST_F(DisplayTest, TheSharedPictureHoldsTheBackgroundAndContentButNoButtons) {
    LQT_DisplayScene* display = finish();
    h.tapNode(display->getShareButton());
    h.step();
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(screenshotPath()));
    // The pixel under a design point (the picture has half a pixel per unit).
    auto pixel = [&picture](Vec2 at) {
        const int x = static_cast<int>(at.x / 2), y = picture.getHeight() - 1 - static_cast<int>(at.y / 2);
        const uint8_t* p = picture.getData() + (static_cast<size_t>(y) * picture.getWidth() + x) * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    const engine::Color4B background = pixel({600, 500});
    EXPECT_EQ(background.a, 255);
    // The content piece (the done picture, green) is in it; the share, done and badge spots show
    // the background.
    EXPECT_NE(pixel(level.piece->convertToWorldSpace(Vec2(4, 4))), background);
    for (Vec2 spot : {Vec2(80, 880), engine::testing::Harness::worldCenter(display->getDoneButton()),
                      Vec2(560, 880)}) {
        SCOPED_TRACE(testing::Message() << spot.x << "," << spot.y);
        EXPECT_EQ(pixel(spot + Vec2(30, 30)), background);
    }
}

TEST_F(DisplayTest, AScreenshotThatFailedIsNotSharedAndShareComesBack) {
    std::filesystem::create_directory(screenshotPath());  // the name is taken: the write fails
    LQT_DisplayScene* display = finish();
    h.tapNode(display->getShareButton());
    h.step(2);
    EXPECT_EQ(javaCalls("showNativeShareUI"), 0u);
    EXPECT_TRUE(display->getShareButton()->isEnabled());
    EXPECT_EQ(h.logCount("the screenshot could not be written"), 1u);
}

TEST_F(DisplayTest, DoneReturnsToTheMapOnce) {
    LQT_DisplayScene* display = finish();
    testkit::JavaCallLog::clearCalls();
    engine::MenuItemImage* done = display->getDoneButton();
    done->activate();
    done->activate();  // a second press before the switch
    EXPECT_FALSE(done->isEnabled());
    h.step();
    EXPECT_NE(screen<LQT_HallScene>(), nullptr);
    EXPECT_EQ(audioCalls("playEffect", "main_button.mp3"), 1u);
    EXPECT_EQ(javaCalls("logFlurryEvent"), 1u);  // one map was built
    ASSERT_EQ(javaCalls("showMCAdStickee"), 1u);
    EXPECT_EQ(callsOf("showMCAdStickee")[0].arg(0), "false");
    EXPECT_EQ(callsOf("showMCAdStickee")[0].arg(1), "2");
}

TEST_F(DisplayTest, BurstAtOneSecondInterstitialAt1_2) {
    finish();
    EXPECT_EQ(h.findFirst<engine::ParticleSystemQuad>(), nullptr);
    h.stepSeconds(0.9f);
    EXPECT_EQ(h.findFirst<engine::ParticleSystemQuad>(), nullptr);
    h.stepSeconds(0.15f);
    auto* burst = h.findFirst<engine::ParticleSystemQuad>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getParent(), screen<LQT_DisplayScene>()->getContentLayer());
    EXPECT_EQ(javaCalls("loadChartBoost"), 0u);
    h.stepSeconds(0.2f);
    EXPECT_EQ(javaCalls("loadChartBoost"), 1u);
    h.stepSeconds(5);
    EXPECT_EQ(h.findFirst<engine::ParticleSystemQuad>(), nullptr) << "the burst removes itself";
    EXPECT_EQ(javaCalls("loadChartBoost"), 1u);
}

// A level may hand over a picture of its work and a cover node beside the content: the picture
// needs a GPU with both non-power-of-two textures and PVRTC; the cover is taken in any case.
TEST_F(DisplayTest, APictureNeedsTheRightGpuAndACoverIsAlwaysTaken) {
    auto* config = engine::Configuration::getInstance();
    const bool npot = config->supportsNPOT(), pvrtc = config->supportsPVRTC();
    struct Case {
        bool npot, pvrtc, pictureShown;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "npot " << c.npot << ", pvrtc " << c.pvrtc);
        config->setSupportsNPOT(c.npot);
        config->setSupportsPVRTC(c.pvrtc);
        Level lvl;
        auto* cover = engine::Sprite::create("common/ui_done.png");
        ASSERT_NE(cover, nullptr);
        cover->setPosition(100, 700);
        lvl.layer->addChild(cover, 4);
        cover->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, Vec2(0, 1))));
        show(lvl.scene);
        engine::RenderTexture* picture = engine::RenderTexture::create(64, 64);
        ASSERT_NE(picture, nullptr);
        picture->retain();  // held past the frame here; the display scene takes its own hold
        GameSharedService::getGameInstance()->setSceneId(2);
        h.replaceScene(LQT_DisplayScene::scene(lvl.content, picture, cover));
        h.step();
        auto* display = screen<LQT_DisplayScene>();
        ASSERT_NE(display, nullptr);
        engine::Node* holder = display->getContentHolder();

        EXPECT_EQ(picture->getParent() == holder, c.pictureShown);
        if (c.pictureShown) {
            EXPECT_EQ(picture->getLocalZOrder(), 5);
            EXPECT_EQ(picture->getPosition(), Vec2(320, 480));
        }
        ASSERT_EQ(cover->getParent(), holder);
        EXPECT_EQ(cover->getLocalZOrder(), 5);
        EXPECT_EQ(cover->getPosition(), Vec2(100, 700));
        EXPECT_EQ(cover->getNumberOfRunningActions(), 0u) << "taken over with cleanup";
        EXPECT_EQ(lvl.content->getParent(), holder);
        EXPECT_EQ(lvl.content->getLocalZOrder(), 1);
        picture->release();
    }
    config->setSupportsNPOT(npot);
    config->setSupportsPVRTC(pvrtc);
}

TEST_F(DisplayTest, WithEveryPictureMissingTheScreenStillTakesTheContent) {
    show(level.scene);
    auto* files = engine::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setSearchPaths({});
    files->setResourceRoot(h.writablePath());  // an empty folder
    engine::Scene* scene = LQT_DisplayScene::scene(level.content, nullptr, nullptr);
    files->setResourceRoot(root);
    files->setSearchPaths(paths);
    ASSERT_NE(scene, nullptr);
    h.replaceScene(scene);
    h.step();
    auto* display = screen<LQT_DisplayScene>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getBackgroundLayer(), nullptr);
    EXPECT_EQ(display->getShareButton(), nullptr);
    EXPECT_EQ(level.content->getParent(), display->getContentHolder());
    display->facebookClickCallBack(nullptr);  // the picture holds the content alone
    h.step();
    EXPECT_EQ(javaCalls("showNativeShareUI"), 1u);
}

} // namespace
