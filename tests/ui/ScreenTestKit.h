// Shared set-up of the screens' tests (story and mini-games): the embedded Java VM handed over as
// the host does, a harness at the game's content scale with the design size the launch would
// have set, an overlay root, and readers for what went to Java and to the audio engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/GameSharedService.h"
#include "services/SizeDevice.h"
#include "ui/promo/RMAddShortcut.h"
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

namespace uitest {

class ScreenTest : protected JavaSide, public ::testing::Test {
protected:
    explicit ScreenTest(engine::Size design = {640, 960}) : h(options(design)) {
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
    ~ScreenTest() override {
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

} // namespace uitest
