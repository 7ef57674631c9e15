// Level 3 as the headless program plays it, from the title: one script wins the fight after its
// tutorial and ends on the level map with level 4 open; the other loses it and retries. Each
// leaves one screenshot per screen in the build tree for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "services/GameSharedService.h"
#include "services/SizeDevice.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessHost.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_StartScene.h"
#include "story/pillows/LQT_PillowFightScene.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/ui/WidgetTestKit.h"

namespace {

// Launches on the title, as the game does, at the game's design size and content scale.
class TitleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::GLView* view = director->getOpenGLView();
        if (!view) {
            view = engine::GLView::create("Sleepover party");
            director->setOpenGLView(view);
        }
        view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        director->setContentScaleFactor(0.5f);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(LQT_StartScene::scene());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

template <typename T>
T* onScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->childrenInOrder())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Levels 1 and 2 passed, so the map opens level 3; the random source seeded, so the girls'
// pauses are those the scripts were written against.
class HeadlessLevel3 : protected uitest::JavaSide, public ::testing::Test {
protected:
    HeadlessLevel3() {
        savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(store_.path());
        engine::UserDefault::getInstance()->reload();
        engine::UserDefault::getInstance()->setBoolForKey("LEVEL_1_PASSED_1", true);
        engine::UserDefault::getInstance()->setBoolForKey("LEVEL_2_PASSED_1", true);
        kSizeDevice = engine::Size(640, 960);
        kMiniGameSizeDevice = kSizeDevice;
        engine::Random::instance().seed(20);
    }
    ~HeadlessLevel3() override {
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
        engine::UserDefault::getInstance()->reload();
    }

    // Plays the script into `out`; every screenshot it names is a 640 x 960 picture. `atEnd`
    // runs while the game is still up.
    void play(const char* scriptFile, const std::string& out, int wantedShots, const std::function<void()>& atEnd) {
        host::HeadlessScript script;
        ASSERT_TRUE(script.parseFile(scriptFile)) << script.error();
        std::filesystem::remove_all(out);
        TitleApplication app;
        host::HeadlessHost headless(app, out);
        ASSERT_TRUE(headless.launch());
        ASSERT_EQ(headless.runner().run(script), 0) << headless.runner().error();
        atEnd();
        int shots = 0;
        for (const auto& command : script.commands()) {
            if (command.kind != host::ScriptCommand::Kind::SCREENSHOT) continue;
            SCOPED_TRACE(command.name);
            engine::Image picture;
            ASSERT_TRUE(picture.initWithImageFile(out + "/" + command.name + ".png"));
            EXPECT_EQ(picture.getWidth(), 640);
            EXPECT_EQ(picture.getHeight(), 960);
            ++shots;
        }
        EXPECT_EQ(shots, wantedShots);
    }

    TempDir store_;
    std::string savedWritable_;
};

TEST_F(HeadlessLevel3, TheWinScriptPlaysTheTutorialAndTheFightFromTheTitleToTheMap) {
    play(LQT_LEVEL3_WIN_SCRIPT, std::string(LQT_LEVEL3_SCREENS) + "/win", 8, [] {
        auto* hall = onScreen<LQT_HallScene>();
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
        auto* fight = onScreen<LQT_PillowFightScene>();
        ASSERT_NE(fight, nullptr) << "the script ends in the retried fight";
        EXPECT_TRUE(fight->isTutorialDone()) << "a retry keeps the tutorial done";
        EXPECT_FALSE(fight->isResultShown());
        EXPECT_NE(fight->getGirl(3), nullptr);
    });
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_3_PASSED_1"));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LQT_PillowFightScene::kTutorialKey, false));
}

} // namespace
