// Level 1 as the headless program plays it: the script taps and drags through every screen from
// the title to the map, leaving one screenshot per screen in the build tree for a person to look
// at, and ends with the level stored as passed and level 2 open on the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/GameSharedService.h"
#include "services/SizeDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessHost.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_StartScene.h"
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

class HeadlessLevel1 : protected uitest::JavaSide, public ::testing::Test {
protected:
    HeadlessLevel1() {
        savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(store_.path());
        engine::UserDefault::getInstance()->reload();
        kSizeDevice = engine::Size(640, 960);
        kMiniGameSizeDevice = kSizeDevice;
        GameSharedService* game = GameSharedService::getGameInstance();
        game->setIsFirstGirl(true);
        game->setIsSecondGirl(true);
        game->setIsThirdGirl(true);
        game->setIsFirstIn(true);
        game->setPillowGirlIndex(0);
    }
    ~HeadlessLevel1() override {
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
        engine::UserDefault::getInstance()->reload();
    }

    TempDir store_;
    std::string savedWritable_;
};

TEST_F(HeadlessLevel1, TheScriptPlaysLevelOneFromTheTitleToTheMap) {
    host::HeadlessScript script;
    ASSERT_TRUE(script.parseFile(LQT_LEVEL1_SCRIPT)) << script.error();
    const std::string out = LQT_LEVEL1_SCREENS;
    std::filesystem::remove_all(out);

    TitleApplication app;
    host::HeadlessHost headless(app, out);
    ASSERT_TRUE(headless.launch());
    ASSERT_EQ(headless.runner().run(script), 0) << headless.runner().error();

    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_1_PASSED_1"));
    GameSharedService* game = GameSharedService::getGameInstance();
    EXPECT_EQ(game->getSelectedDress(2, "LQT_DRESSED_UNLCOK_LIANYIQUN_NV"), 3);
    EXPECT_EQ(game->getSelectedDress(2, "LQT_DRESSED_UNLCOK_SHANGYI_NV"), 0) << "the dress replaced the top";
    EXPECT_EQ(game->getSelectedDress(1, "LQT_DRESSED_UNLCOK_KUZI_NV"), 5);
    EXPECT_EQ(game->getSelectedDress(1, "LQT_DRESSED_UNLCOK_XIEZI_NV"), 1);
    EXPECT_EQ(game->getSelectedDress(3, "LQT_DRESSED_UNLCOK_TOUSHI_NV_"), 4);
    auto* hall = onScreen<LQT_HallScene>();
    ASSERT_NE(hall, nullptr) << "the script ends on the map";
    EXPECT_TRUE(hall->getLevelButton(1)->isEnabled()) << "level 2 is open";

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
    EXPECT_EQ(shots, 14);
}

} // namespace
