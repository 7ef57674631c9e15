// The natives of the Java class PubShareService, called from Java the way the host calls them:
// bound by their standard JNI names and run on Java threads.
#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/GameDataService.h"
#include "services/GameSharedService.h"
#include "ui/promo/RMAutoWarnVideo.h"
#include "engine/core/Director.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "tests/services/support/JavaHost.h"
#include "tests/support/jvm/JavaNatives.h"

namespace {

using testkit::JavaArg;
using testkit::JavaCallLog;
using testkit::JavaNatives;

constexpr const char* kShareService = "com/zindle/morvi/template/PubShareService";
constexpr int kSlideFrames = 24;

class ShareServiceNativesTest : public ::testing::Test {
protected:
    static engine::testing::Harness::Options gameOptions() {
        engine::testing::Harness::Options options;
        options.contentScaleFactor = 0.5f;
        return options;
    }

    void SetUp() override {
        ASSERT_EQ(JavaNatives::bindExported(kShareService), std::vector<std::string>{});
        overlayRoot = engine::Node::create();
        h.director()->setNotificationNode(overlayRoot);
        GameSharedService::getGameInstance()->setNotificationRootNode(overlayRoot);
        h.runWithScene(engine::Scene::create());
        h.step();
        h.clearLog();
        h.clearNotifications();
    }

    void TearDown() override {
        RMAutoWarnVideo::getInstance()->removeWarn();
        h.step(2 + kSlideFrames + 2);
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
        GameSharedService::getGameInstance()->setVideoRewardPurpose(0);
    }

    size_t pendingHandOvers() const { return h.director()->getScheduler()->pendingFunctionCount(); }
    engine::Sprite* bar() const { return h.findSpriteByFile("awv/bar.png", overlayRoot); }
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : h.logLines()) texts.push_back(line.text);
        return texts;
    }
    static std::string onJavaThreads(int threads, int rounds, const std::string& method,
                                     const std::vector<JavaArg>& args = {}) {
        return JavaNatives::callOnThreads(threads, rounds, kShareService, method, args);
    }

    JavaHost java;
    engine::testing::Harness h{gameOptions()};
    engine::Node* overlayRoot = nullptr;
};

TEST_F(ShareServiceNativesTest, OfferBarNativesOnJavaThreadsOnlyHandOverTheirWork) {
    ASSERT_EQ(onJavaThreads(4, 3, "showWarnVideo"), "");
    EXPECT_EQ(overlayRoot->getChildrenCount(), 0u) << "no screen work on the Java threads";
    EXPECT_EQ(pendingHandOvers(), 12u);

    h.step();  // the hand-overs run and ask for the bar; it is built on the frame after
    EXPECT_EQ(pendingHandOvers(), 0u);
    h.step();
    ASSERT_NE(bar(), nullptr);
    h.step(kSlideFrames + 2);
    EXPECT_EQ(h.findSpritesByFile("awv/bar.png", overlayRoot).size(), 1u);
    EXPECT_EQ(JavaCallLog::count("PXJni", "logFlurryEvent"), 1u);

    ASSERT_EQ(onJavaThreads(4, 3, "removeWarnVideo"), "");
    EXPECT_EQ(pendingHandOvers(), 12u);
    EXPECT_NE(bar(), nullptr);
    h.step(2);  // handed over, then the slide-out is asked for; it starts moving on the next frame
    h.step(kSlideFrames);
    ASSERT_NE(bar(), nullptr);
    h.step();
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(overlayRoot->getChildrenCount(), 0u);
}

TEST_F(ShareServiceNativesTest, TheTwoVideoNativesBehaveAlike) {
    for (const char* native : {"didCompleteVideo", "onUnityAdsVideoCompleted"}) {
        SCOPED_TRACE(native);
        GameSharedService::getGameInstance()->setVideoRewardPurpose(GameSharedService::kVideoRewardCoins);
        engine::MessageBoxRecord::clear();
        h.clearNotifications();
        ASSERT_EQ(onJavaThreads(2, 2, native), "");
        EXPECT_EQ(pendingHandOvers(), 4u) << "each call hands one completion to the game thread";
        h.step();
        EXPECT_EQ(pendingHandOvers(), 0u);
        h.step();
        // No screen of the game rewards these videos.
        EXPECT_TRUE(engine::MessageBoxRecord::calls().empty());
        EXPECT_TRUE(h.notifications().empty());
        EXPECT_EQ(GameDataService::getGameInstance()->getCurrentCoins(), 0);
        EXPECT_EQ(overlayRoot->getChildrenCount(), 0u);
    }
}

struct LogCase {
    const char* name;
    const char* native;
    std::vector<JavaArg> args;
    std::vector<std::string> lines;
};

TEST_F(ShareServiceNativesTest, NoticeNativesOnlyWriteTheirLogLine) {
    const std::string emoji = "\xF0\x9F\x8E\x81 gift";
    const std::vector<LogCase> cases = {
        {"endDirector", "endDirector", {}, {"---endDirector"}},
        {"didFailToReceiveRewardResponse", "didFailToReceiveRewardResponse", {}, {">>>>>>Response3"}},
        {"didReceiveRewardResponse with texts", "didReceiveRewardResponse",
         {true, std::string("http://icon"), emoji, std::string("http://app"), std::string("42"), std::string("/l")},
         {">>>>>>Response1"}},
        {"didReceiveRewardResponse with null and empty texts", "didReceiveRewardResponse",
         {false, nullptr, std::string(), nullptr, std::string(), nullptr},
         {">>>>>>Response1"}},
        {"pictureDidSave", "pictureDidSave", {1}, {}},
        {"changeTotalMoney", "changeTotalMoney", {500}, {}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.clearLog();
        const testkit::JavaOutcome outcome = JavaNatives::call(kShareService, c.native, c.args);
        EXPECT_FALSE(outcome.threw()) << outcome.exception;
        EXPECT_EQ(logTexts(), c.lines);
        EXPECT_EQ(pendingHandOvers(), 0u);
        EXPECT_TRUE(JavaCallLog::calls().empty());
    }
}

class WritablePathNativeTest : public ShareServiceNativesTest {
protected:
    void TearDown() override {
        ShareServiceNativesTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    // Saves the screen as the display scene's share button does; the full path it landed at.
    std::string saveScreen() {
        engine::RenderTexture* picture = engine::RenderTexture::create(640, 960);
        if (!picture) return "";
        picture->begin();
        picture->visitNode(h.runningScene());
        picture->end();
        std::string saved = "<not saved>";
        picture->saveToFile("screen.png", true, [&saved](engine::RenderTexture*, const std::string& path) { saved = path; });
        h.step();
        return saved;
    }

    const std::string base = h.writablePath() + "moved/";
};

TEST_F(WritablePathNativeTest, MovesWhereTheSharePictureIsWritten) {
    struct Case {
        const char* name;
        std::string given;
        std::string folder;  // ends in "/"
    };
    const std::vector<Case> cases = {
        {"folder without a trailing slash", base + "shots", base + "shots/"},
        {"folder with a trailing slash", base + "album/", base + "album/"},
        {"folder named outside the basic plane", base + "\xF0\x9F\x8E\x88 party", base + "\xF0\x9F\x8E\x88 party/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(c.folder);
        ASSERT_EQ(onJavaThreads(1, 1, "setWritablePaht", {c.given}), "");
        EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), c.folder);
        EXPECT_EQ(saveScreen(), c.folder + "screen.png");
        EXPECT_TRUE(std::filesystem::exists(c.folder + "screen.png"));
    }
    EXPECT_FALSE(std::filesystem::exists(base + "shotsscreen.png"));
}

TEST_F(WritablePathNativeTest, NullOrEmptyPathLeavesTheDirectory) {
    const std::string before = engine::FileUtils::getInstance()->getWritablePath();
    for (const JavaArg& path : {JavaArg(nullptr), JavaArg(std::string())}) {
        const testkit::JavaOutcome outcome = JavaNatives::call(kShareService, "setWritablePaht", {path});
        EXPECT_FALSE(outcome.threw()) << outcome.exception;
        EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), before);
    }
}

TEST_F(WritablePathNativeTest, GameThreadReadsAWholePathWhileJavaSetsIt) {
    const std::string a = base + std::string(200, 'a');
    const std::string b = base + std::string(300, 'b');
    const std::set<std::string> allowed = {h.writablePath(), a + "/", b + "/"};
    std::atomic<bool> done{false};
    std::thread writers([&] {
        EXPECT_EQ(onJavaThreads(2, 200, "setWritablePaht", {a}), "");
        EXPECT_EQ(onJavaThreads(2, 200, "setWritablePaht", {b}), "");
        done = true;
    });
    size_t torn = 0;
    while (!done)
        if (!allowed.count(engine::FileUtils::getInstance()->getWritablePath())) ++torn;
    writers.join();
    EXPECT_EQ(torn, 0u);
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), b + "/");
}

} // namespace
