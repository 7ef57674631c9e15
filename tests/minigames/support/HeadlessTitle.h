// The headless program's run of a mini-game script from the title: the game's design size and
// content scale, the start-up's scene hooks, a fresh store, every girl open. play() parses and
// runs a script, checks that each screenshot it names was written at 640 x 960, and then runs a
// check while the game is still up. Header-only; link game_desktop_lib and testkit_jvm.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameSceneHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessHost.h"
#include "minigames/framework/MiniGameTable.h"
#include "services/GameSharedService.h"
#include "services/SizeDevice.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/ui/WidgetTestKit.h"

namespace minigametest {

// Launches on the title at the game's design size and content scale, with the start-up's
// scene hooks.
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
        installGameSceneHooks();
        director->runWithScene(LQT_StartScene::scene());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The first child of the running scene that is a T.
template <typename T>
T* onScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->childrenInOrder())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

class HeadlessTitleTest : protected uitest::JavaSide, public ::testing::Test {
protected:
    HeadlessTitleTest() {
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
        globle_GameId = -1;
    }
    ~HeadlessTitleTest() override {
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
        engine::UserDefault::getInstance()->reload();
        globle_GameId = -1;
    }

    // Plays `scriptFile`, leaving its screenshots in `out`; checks each one was written, then
    // runs `atTheEnd` while the game is still up.
    void play(const std::string& scriptFile, const std::string& out, int expectedShots,
              const std::function<void()>& atTheEnd) {
        host::HeadlessScript script;
        ASSERT_TRUE(script.parseFile(scriptFile)) << script.error();
        std::filesystem::remove_all(out);
        TitleApplication app;
        host::HeadlessHost headless(app, out);
        ASSERT_TRUE(headless.launch());
        ASSERT_EQ(headless.runner().run(script), 0) << headless.runner().error();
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
        EXPECT_EQ(shots, expectedShots);
        atTheEnd();
    }

private:
    TempDir store_;
    std::string savedWritable_;
};

} // namespace minigametest
