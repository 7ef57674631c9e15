// The desktop program's bundled headless script on the game: from launch through the title,
// the level map and a level card, one screenshot of each screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/AppConfigAux.h"
#include "services/AppConfigServer.h"
#include "app/GameApplication.h"
#include "services/GameSharedService.h"
#include "ui/promo/RMAddShortcut.h"
#include "services/SizeDevice.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScript.h"
#include "story/navigation/LQT_HallScene.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/http_server/HttpServer.h"

namespace {

// Share of pixels that differ clearly between two pictures of one size.
double differing(const engine::Image& a, const engine::Image& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.getDataLen(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.getData()[i + c]) - int(b.getData()[i + c])) > 24) {
                ++n;
                break;
            }
    return double(n) / double(a.getDataLen() / 4);
}

TEST(MainRoad, TheBundledScriptPlaysFromLaunchToACardAndPhotographsEachScreen) {
    TempDir dir;
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    files->setWritablePath(dir.path() + "data/");
    engine::UserDefault::getInstance()->reload();
    RMAddShortcut::getInstance()->resetForTesting();
    // The configuration host is a closed loopback port: the game runs offline on its fallbacks.
    AppConfigAux::getInstance()->forgetState();
    const std::string closed = "http://127.0.0.1:" + std::to_string(testkit::HttpServer::closedPort());
    AppConfigServer::setOrigins(closed, closed);

    host::HeadlessScript script;
    ASSERT_TRUE(script.parseFile(LQT_MAIN_ROAD_SCRIPT)) << script.error();
    {
        GameApplication app;
        host::HeadlessHost headless(app, dir.path() + "shots");
        ASSERT_TRUE(headless.launch());
        EXPECT_EQ(headless.runner().run(script), 0) << headless.runner().error();
        // The last tap goes back from the card to the map.
        engine::Scene* last = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(last, nullptr);
        bool onTheMap = false;
        for (engine::Node* child : last->childrenInOrder()) onTheMap |= dynamic_cast<LQT_HallScene*>(child) != nullptr;
        EXPECT_TRUE(onTheMap);
        RMAddShortcut::getInstance()->resetForTesting();
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
        // Answers handed over before the client stopped let go of their requests here, before
        // the host drops the director's queue.
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->getScheduler()->runPerformedFunctions();
    }
    AppConfigAux::getInstance()->forgetState();
    AppConfigServer::setHost(AppConfigServer::defaultHost());
    files->setWritablePath(writable);
    engine::UserDefault::getInstance()->reload();
    kSizeDevice = engine::Size(640, 960);
    kMiniGameSizeDevice = engine::Size(640, 960);

    const std::vector<std::string> names = {"01_title", "02_hall", "03_card", "04_hall_again"};
    std::vector<engine::Image> shots(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(shots[i].initWithImageFile(dir.path() + "shots/" + names[i] + ".png"));
        EXPECT_EQ(shots[i].getWidth(), 640);
        EXPECT_EQ(shots[i].getHeight(), 960);
    }
    // Each screen looks unlike the one before; the map looks the same on both visits.
    EXPECT_GT(differing(shots[0], shots[1]), 0.3) << "title to map";
    EXPECT_GT(differing(shots[1], shots[2]), 0.3) << "map to card";
    EXPECT_LT(differing(shots[1], shots[3]), 0.01) << "the same map again";
}

} // namespace
