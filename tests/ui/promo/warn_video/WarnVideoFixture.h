// A headless game at the game's content scale with the overlay root installed as launch does
// it, and a Java host that records the analytics events and video requests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "services/GameSharedService.h"
#include "ui/promo/RMAutoWarnVideo.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "tests/services/support/JavaHost.h"
#include "tools/manifest/ProjectManifest.h"

class WarnVideoFixture : public ::testing::Test {
protected:
    static engine::testing::Harness::Options gameOptions() {
        engine::testing::Harness::Options options;
        options.contentScaleFactor = 0.5f;
        return options;
    }

    void SetUp() override {
        overlayRoot = engine::Node::create();
        h.director()->setNotificationNode(overlayRoot);
        GameSharedService::getGameInstance()->setNotificationRootNode(overlayRoot);
        h.runWithScene(engine::Scene::create());
        h.step();
        const assets::DesignSize size = assets::designSize("awv/bar.png");
        barWidth = static_cast<float>(size.width);
        barHeight = static_cast<float>(size.height);
        winWidth = h.director()->getWinSize().width;
        winHeight = h.director()->getWinSize().height;
    }

    void TearDown() override {
        // The service lives for the process: leave it with no bar and nothing asked for.
        warn->setManuallyCloseWarn(false);
        warn->removeWarn();
        h.step(40);
        EXPECT_EQ(bar(), nullptr);
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
    }

    engine::Sprite* bar() const { return h.findSpriteByFile("awv/bar.png", overlayRoot); }
    engine::Sprite* highlight() const { return h.findSpriteByFile("awv/bar1.png", overlayRoot); }
    static size_t events(const std::string& name) {
        size_t n = 0;
        for (const auto& call : testkit::JavaCallLog::callsOf("PXJni", "logFlurryEvent"))
            if (call.arg(0) == name) ++n;
        return n;
    }

    JavaHost java;
    engine::testing::Harness h{gameOptions()};
    RMAutoWarnVideo* warn = RMAutoWarnVideo::getInstance();
    engine::Node* overlayRoot = nullptr;
    float barWidth = 0, barHeight = 0, winWidth = 0, winHeight = 0;
};
