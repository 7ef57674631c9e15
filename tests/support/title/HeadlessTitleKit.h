// The headless program's run of a script from the title, shared by the story levels and the
// mini-games: an application that launches as the game does (design size, content scale, frame
// interval, the start-up's scene hooks), a fresh store in a temporary folder, and a player that
// runs a script and checks that each screenshot it names is a whole 640 x 960 picture.
// Header-only; link testkit_title.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameSceneHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/OnScreen.h"
#include "host/DesignView.h"
#include "host/HeadlessHost.h"
#include "services/SizeDevice.h"
#include "story/navigation/LQT_DressingRoomScene.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/RunFolder.h"
#include "tests/ui/WidgetTestKit.h"

namespace titlekit {

// Launches on the title at the game's design size and content scale, with the start-up's
// scene hooks.
class TitleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        host::setUpDesignView();
        installGameSceneHooks();
        engine::Director::getInstance()->runWithScene(LQT_StartScene::scene());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

using engine::testing::onScreen;

// Where a script ended, for the tests whose folders come before the story screens.
inline bool titleOnScreen() { return onScreen<LQT_StartScene>() != nullptr; }
inline bool dressingRoomOnScreen() { return onScreen<LQT_DressingRoomScene>() != nullptr; }

class HeadlessTitleTest : protected uitest::JavaSide, public ::testing::Test {
protected:
    HeadlessTitleTest() {
        savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(store_.path());
        engine::UserDefault::getInstance()->reload();
        kSizeDevice = engine::Size(640, 960);
        kMiniGameSizeDevice = kSizeDevice;
    }
    ~HeadlessTitleTest() override {
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
        engine::UserDefault::getInstance()->reload();
    }

    // Plays `scriptFile` from the title and runs `atEnd` while the game is still up; every
    // screenshot the script names must be a 640 x 960 picture, and there must be `wantedShots`
    // of them. The run writes into a folder of its own that replaces the folder `published`
    // when the run ends.
    void play(const std::string& scriptFile, const std::string& published, int wantedShots,
              const std::function<void()>& atEnd) {
        host::HeadlessScript script;
        ASSERT_TRUE(script.parseFile(scriptFile)) << script.error();
        const testkit::RunFolder run(published);
        ASSERT_FALSE(run.path().empty()) << "no folder of the run's own beside " << published;
        const std::string& out = run.path();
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

private:
    TempDir store_;
    std::string savedWritable_;
};

} // namespace titlekit
