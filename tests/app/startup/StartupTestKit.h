// Start-up under test: the embedded Java VM handed over as the host does, a harness with the
// screen size under test (launch chooses the design size and content scale itself), a loopback
// server standing in for the configuration host, and the delegate.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/AppConfigAux.h"
#include "services/AppConfigServer.h"
#include "app/GameApplication.h"
#include "services/GameSharedService.h"
#include "ui/promo/RMAddShortcut.h"
#include "services/SizeDevice.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Harness.h"
#include "tests/support/http_server/HttpServer.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/ui/WidgetTestKit.h"

namespace startup {

inline engine::testing::Harness::Options screen(engine::Size frame) {
    engine::testing::Harness::Options o;
    o.frameSize = frame;
    o.designSize = frame;
    return o;
}

class StartupTest : protected uitest::JavaSide, public ::testing::Test {
protected:
    static constexpr const char* kVersionPath = "/taldores/projconfig/test/android/config/1.2.ver.json";

    explicit StartupTest(engine::Size frame = {640, 960}) : h(screen(frame)) {
        engine::HttpClient::destroyInstance();
        AppConfigAux::getInstance()->forgetState();
        AppConfigServer::setOrigins(server.baseUrl(), server.baseUrl());
        RMAddShortcut::getInstance()->resetForTesting();
        GameSharedService::getGameInstance()->setIsPlayMusic(true);
        engine::AudioEngine::getInstance()->clearCalls();
        testkit::JavaCallLog::setStringResult("PXJni", "getAppVersion", "1.2");
    }
    ~StartupTest() override {
        // Answers the worker handed over before it stopped still hold their requests: let them
        // run (they only let go) before the harness drops the director's queue.
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->getScheduler()->runPerformedFunctions();
        AppConfigAux::getInstance()->forgetState();
        AppConfigServer::setHost(AppConfigServer::defaultHost());
        RMAddShortcut::getInstance()->resetForTesting();
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
        kSizeDevice = engine::Size(640, 960);
        kMiniGameSizeDevice = engine::Size(640, 960);
    }

    static std::vector<std::string> javaMethods() {
        std::vector<std::string> out;
        for (const auto& call : testkit::JavaCallLog::calls()) out.push_back(call.method);
        return out;
    }
    static int shortcutRequests() {
        return engine::UserDefault::getInstance()->getIntegerForKey(RMAddShortcut::kResumeCountKey, 0);
    }
    size_t versionRequests() const {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.path == kVersionPath;
        return n;
    }

    // The client sends one request after another in order, so once a probe sent now has been
    // answered, every request sent before it has reached the server. Runs only the hand-over of
    // answers to the game thread: game time stands still.
    void flushRequests() {
        bool answered = false;
        auto* probe = new engine::HttpRequest();
        probe->setUrl(server.url("/probe"));
        probe->setResponseCallback([&answered](engine::HttpClient*, engine::HttpResponse*) { answered = true; });
        engine::HttpClient::getInstance()->send(probe);
        probe->release();
        for (int i = 0; !answered && i < 20000; ++i) {
            engine::Director::getInstance()->getScheduler()->runPerformedFunctions();
            if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(answered) << "the probe was never answered";
    }

    testkit::HttpServer server;
    engine::testing::Harness h;
    GameApplication app;
};

} // namespace startup
