// The game on the headless host: the desktop program's bundled script from launch through the
// title, the level map and a level card, one screenshot of each screen; and the back key's exit
// dialog, whose answer the game takes as it takes the Java side's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/AppConfigAux.h"
#include "services/AppConfigServer.h"
#include "app/GameApplication.h"
#include "app/HostExitDialog.h"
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

// The game from an empty store in a folder of the test's, with the configuration host a closed
// loopback port: it runs offline on its fallbacks.
class GameOnTheHeadlessHost : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        writable_ = files->getWritablePath();
        files->setWritablePath(dir_.path() + "data/");
        engine::UserDefault::getInstance()->reload();
        RMAddShortcut::getInstance()->resetForTesting();
        AppConfigAux::getInstance()->forgetState();
        const std::string closed = "http://127.0.0.1:" + std::to_string(testkit::HttpServer::closedPort());
        AppConfigServer::setOrigins(closed, closed);
    }

    void TearDown() override {
        AppConfigAux::getInstance()->forgetState();
        AppConfigServer::setHost(AppConfigServer::defaultHost());
        engine::FileUtils::getInstance()->setWritablePath(writable_);
        engine::UserDefault::getInstance()->reload();
        kSizeDevice = engine::Size(640, 960);
        kMiniGameSizeDevice = engine::Size(640, 960);
    }

    // Launches the game, plays `text` (screenshots into shots/) and hands the runner's status
    // and the running game to `look` before the host closes.
    void play(const std::string& text, const std::function<void(int status, host::HeadlessRunner&)>& look) {
        host::HeadlessScript script;
        ASSERT_TRUE(script.parse(text)) << script.error();
        GameApplication app;
        host::HeadlessHost headless(app, shots());
        ASSERT_TRUE(headless.launch());
        look(headless.runner().run(script), headless.runner());
        RMAddShortcut::getInstance()->resetForTesting();
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
        // Answers handed over before the client stopped let go of their requests here, before
        // the host drops the director's queue.
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->getScheduler()->runPerformedFunctions();
    }

    std::string shots() const { return dir_.path() + "shots"; }

private:
    TempDir dir_;
    std::string writable_;
};

TEST_F(GameOnTheHeadlessHost, TheBundledScriptPlaysFromLaunchToACardAndPhotographsEachScreen) {
    play(TempDir::read(LQT_MAIN_ROAD_SCRIPT), [](int status, host::HeadlessRunner& runner) {
        EXPECT_EQ(status, 0) << runner.error();
        // The last tap goes back from the card to the map.
        engine::Scene* last = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(last, nullptr);
        bool onTheMap = false;
        for (engine::Node* child : last->childrenInOrder()) onTheMap |= dynamic_cast<LQT_HallScene*>(child) != nullptr;
        EXPECT_TRUE(onTheMap);
    });

    const std::vector<std::string> names = {"01_title", "02_hall", "03_card", "04_hall_again"};
    std::vector<engine::Image> pictures(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(pictures[i].initWithImageFile(shots() + "/" + names[i] + ".png"));
        EXPECT_EQ(pictures[i].getWidth(), 640);
        EXPECT_EQ(pictures[i].getHeight(), 960);
    }
    // Each screen looks unlike the one before; the map looks the same on both visits.
    EXPECT_GT(differing(pictures[0], pictures[1]), 0.3) << "title to map";
    EXPECT_GT(differing(pictures[1], pictures[2]), 0.3) << "map to card";
    EXPECT_LT(differing(pictures[1], pictures[3]), 0.01) << "the same map again";
}

TEST_F(GameOnTheHeadlessHost, TheExitDialogsAnswerIsTakenAsTheJavaSidesWouldBe) {
    // Back on the title and on the level map; each time the dialog is asked once.
    const std::string script = "wait 1.2\nback\nwait 0.2\ntap 224 530\nwait 0.5\nback\nwait 0.2\nscreenshot after\n";
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "keep playing");
        std::filesystem::remove_all(shots());
        int asked = 0;
        hostexitdialog::install([&] {
            ++asked;
            return quit;
        });
        play(script, [&](int status, host::HeadlessRunner& runner) {
            EXPECT_EQ(status, 0) << runner.error();
            EXPECT_EQ(engine::Director::getInstance()->isEnded(), quit);
            // A quit ends the game at the next frame: the rest of the script is not played.
            if (quit) {
                EXPECT_LE(runner.framesRun(), 1u + 72u + 2u + 1u);
            }
        });
        hostexitdialog::install({});
        EXPECT_EQ(asked, quit ? 1 : 2);
        EXPECT_EQ(std::filesystem::exists(shots() + "/after.png"), !quit);
    }
}

} // namespace
