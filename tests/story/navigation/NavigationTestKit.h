// Shared set-up of the navigation screens' tests: the embedded Java VM handed over as the host
// does, a harness at the game's content scale with the design size the launch would have set,
// an overlay root, and readers for what went to Java and to the audio engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/GameSharedService.h"
#include "ui/promo/RMAddShortcut.h"
#include "services/SizeDevice.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/ui/UiTestKit.h"
#include "tests/ui/WidgetTestKit.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"

namespace navtest {

class NavigationTest : protected uitest::JavaSide, public ::testing::Test {
protected:
    explicit NavigationTest(engine::Size design = {640, 960}) : h(uitest::options(design)) {
        kSizeDevice = design;
        kMiniGameSizeDevice = design;
        overlay = engine::Node::create();
        h.director()->setNotificationNode(overlay);
        GameSharedService* shared = GameSharedService::getGameInstance();
        shared->setNotificationRootNode(overlay);
        shared->setIsPlayMusic(true);
        shared->setSceneId(0);
        RMAddShortcut::getInstance()->resetForTesting();
        engine::AudioEngine::getInstance()->clearCalls();
    }
    ~NavigationTest() override {
        RMAddShortcut::getInstance()->resetForTesting();
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
        kSizeDevice = engine::Size(640, 960);
        kMiniGameSizeDevice = engine::Size(640, 960);
    }

    // Runs a screen and its first frame.
    void show(engine::Scene* scene) {
        h.runWithScene(scene);
        h.step();
    }

    template <typename T>
    T* screen() const {
        return h.findFirst<T>();
    }

    // From the title, as a player goes: play, the map (where this level's button is open and the
    // next one is not), the level's card and its start. Returns with the level's screen up, 0.7 s
    // after the start. Call it inside ASSERT_NO_FATAL_FAILURE.
    void playLevelFromTitle(int level) {
        show(LQT_StartScene::scene());
        h.stepSeconds(0.8f);
        h.tapNode(screen<LQT_StartScene>()->getPlayButton());
        h.step();
        auto* hall = screen<LQT_HallScene>();
        ASSERT_NE(hall, nullptr);
        ASSERT_TRUE(hall->getLevelButton(level - 1)->isEnabled());
        if (level < 5) {
            EXPECT_FALSE(hall->getLevelButton(level)->isEnabled());
        }
        h.tapNode(hall->getLevelButton(level - 1));
        h.step();
        auto* card = screen<LQT_SelectLevelTipLayer>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getLevel(), level);
        h.tapNode(card->getStartButton());
        h.stepSeconds(0.7f);
    }

    static size_t javaCalls(const std::string& method) { return testkit::JavaCallLog::count("PXJni", method); }
    static std::vector<testkit::JavaCall> callsOf(const std::string& method) {
        return testkit::JavaCallLog::callsOf("PXJni", method);
    }
    static size_t audioCalls(const std::string& name, const std::string& file = "") {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
            if (call.name == name && (file.empty() || call.file == file)) ++n;
        return n;
    }
    static void storePass(int level, int girl = 1) {
        engine::UserDefault::getInstance()->setBoolForKey(engine::format("LEVEL_%d_PASSED_%d", level, girl).c_str(),
                                                         true);
    }

    engine::testing::Harness h;
    engine::Node* overlay = nullptr;
};

} // namespace navtest
