// The headless program on the engine demo: the bundled script taps through it and leaves
// readable screenshots; the binary itself refuses a bad script with the line's number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../engine/platform/TempDir.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "host/DemoApplication.h"
#include "host/DemoLayer.h"
#include "host/HeadlessHost.h"
#include "host/MissingResourceReport.h"
#include "engine/testing/OnScreen.h"

namespace {

host::DemoLayer* runningDemo() { return engine::testing::onScreen<host::DemoLayer>(); }

// Fraction of pixels that differ between two pictures of the same size.
double differing(const engine::Image& a, const engine::Image& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.getDataLen(); i += 4)
        if (std::abs(int(a.getData()[i]) - int(b.getData()[i])) > 24 ||
            std::abs(int(a.getData()[i + 1]) - int(b.getData()[i + 1])) > 24)
            ++n;
    return double(n) / double(a.getDataLen() / 4);
}

} // namespace

TEST(HeadlessDemo, BundledScriptTapsThroughTheDemoAndWritesScreenshots) {
    TempDir out;
    host::HeadlessScript script;
    ASSERT_TRUE(script.parseFile(LQT_HOST_DEFAULT_SCRIPT)) << script.error();
    host::DemoApplication app;
    host::HeadlessHost headless(app, out.path() + "shots");
    ASSERT_TRUE(headless.launch());
    ASSERT_NE(runningDemo(), nullptr);
    EXPECT_EQ(headless.runner().run(script), 0) << headless.runner().error();
    EXPECT_EQ(runningDemo()->taps(), 3) << "three taps while enabled, one ignored while disabled";

    const char* names[] = {"01_start", "02_burst", "03_three_taps", "04_button_disabled", "05_tilt_and_back"};
    std::vector<engine::Image> shots(5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(shots[size_t(i)].initWithImageFile(out.path() + "shots/" + names[i] + ".png"));
        EXPECT_EQ(shots[size_t(i)].getWidth(), 640);
        EXPECT_EQ(shots[size_t(i)].getHeight(), 960);
    }
    // Something changes between the moments the script photographs.
    EXPECT_GT(differing(shots[0], shots[1]), 0.002) << "the burst and the counter show";
    EXPECT_GT(differing(shots[2], shots[3]), 0.002) << "the button greys out";
    // Not a blank frame: the background's blue covers most of the picture.
    size_t blue = 0;
    const uint8_t* px = shots[0].getData();
    for (size_t i = 0; i < shots[0].getDataLen(); i += 4)
        if (px[i] == 0x3a && px[i + 1] == 0x6e && px[i + 2] == 0xa5) ++blue;
    EXPECT_GT(double(blue) / (640.0 * 960.0), 0.4);
}

TEST(HeadlessDemo, ASeedLineRestartsTheRandomSourceWhereverTheScriptStands) {
    engine::Random& random = engine::Random::instance();
    random.seed(20);
    const uint32_t wanted[] = {random.next31(), random.next31(), random.next31()};
    random.script({1, 2, 3});  // values queued before the line are dropped too

    TempDir out;
    host::HeadlessScript script;
    ASSERT_TRUE(script.parse("wait 0.2\nseed 20\n")) << script.error();
    host::DemoApplication app;
    host::HeadlessHost headless(app, out.path() + "shots");
    ASSERT_TRUE(headless.launch());
    ASSERT_EQ(headless.runner().run(script), 0) << headless.runner().error();
    for (uint32_t value : wanted) EXPECT_EQ(random.next31(), value);
}

// Runs `text` on a fresh demo into `out`; the runner's frames run and drawn.
std::pair<unsigned, unsigned> playDemo(const std::string& text, const std::string& out) {
    host::HeadlessScript script;
    EXPECT_TRUE(script.parse(text)) << script.error();
    host::DemoApplication app;
    host::HeadlessHost headless(app, out);
    EXPECT_TRUE(headless.launch());
    EXPECT_EQ(headless.runner().run(script), 0) << headless.runner().error();
    return {headless.runner().framesRun(), headless.runner().framesDrawn()};
}

TEST(HeadlessDemo, OnlyTheFramesAScreenshotOrTheEndShowsAreDrawn) {
    struct Case {
        const char* script;
        unsigned run, drawn;  // the launch frame included, drawn
    } cases[] = {
        {"", 1, 1},
        {"wait 0.5\n", 31, 2},
        {"wait 0.5\nscreenshot a\n", 31, 2},
        {"wait 0.5\nscreenshot a\nscreenshot b\n", 31, 2},
        {"wait 0.5\nseed 3\nscreenshot a\nwait 0.2\n", 43, 3},
        {"tap 320 300\nwait 0\nback\nscreenshot a\ntilt 0 0 -1\n", 6, 3},
        {"screenshot a\ndrag 80 560 300 560 0.5\nwait 0.1\n", 39, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir out;
        const auto [run, drawn] = playDemo(c.script, out.path() + "shots");
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(drawn, c.drawn);
    }
}

// Drawing a frame changes nothing the game computes: a script's screenshots are the same
// bytes when every frame of its waits is drawn (a screenshot after each) as when only the
// frames it photographs are.
TEST(HeadlessDemo, ScreenshotsAreTheSameWhetherOrNotTheFramesBeforeThemWereDrawn) {
    const std::string looked = "seed 7\nwait 0.3\ntap 320 300\nwait 0.25\nscreenshot burst\n"
                               "tap 320 180\nwait 0.2\nscreenshot disabled\n";
    std::string everyFrame;
    int extra = 0;
    for (const std::string line : {"seed 7", "wait 0.3", "tap 320 300", "wait 0.25", "screenshot burst",
                                    "tap 320 180", "wait 0.2", "screenshot disabled"}) {
        if (line.rfind("wait ", 0) != 0) {
            everyFrame += line + "\nscreenshot f" + std::to_string(extra++) + "\n";
            continue;
        }
        for (long i = std::lround(std::stod(line.substr(5)) * 60); i > 0; --i)
            everyFrame += "wait 0.0166667\nscreenshot f" + std::to_string(extra++) + "\n";
    }
    TempDir out;
    playDemo(looked, out.path() + "looked");
    const auto [run, drawn] = playDemo(everyFrame, out.path() + "every");
    EXPECT_GE(drawn + 2, run) << "all but the taps' down frames drawn";
    for (const char* name : {"burst", "disabled"}) {
        SCOPED_TRACE(name);
        const std::string a = TempDir::read(out.path() + "looked/" + name + ".png");
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == TempDir::read(out.path() + "every/" + name + ".png"));
    }
}

TEST(HeadlessDemo, ProgramStopsOnABadScriptLineWithItsNumber) {
    TempDir dir;
    const std::string script = dir.write("bad.txt", "wait 0.1\ntap 10 20\ntap ten 20\n");
    const std::string errors = dir.path() + "stderr.txt";
    const std::string cmd = std::string("'") + LQT_GAME_DESKTOP + "' --headless --out '" + dir.path() + "out' --script '" +
                            script + "' 2>'" + errors + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string said = TempDir::read(errors);
    EXPECT_NE(said.find("bad.txt:3: \"ten\" is not a number"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
}

TEST(HeadlessDemo, ProgramRunsTheDefaultScriptFromAnEmptyStoreEachTime) {
    TempDir dir;
    // The user's data folder must never be touched by a headless run.
    const std::string cmd = "XDG_DATA_HOME='" + dir.path() + "user' '" + std::string(LQT_GAME_DESKTOP) +
                            "' --headless --out '" + dir.path() + "out' >/dev/null 2>&1";
    for (int run = 0; run < 2; ++run) {
        if (run == 1) dir.write("out/data/left_over.txt", "from the run before");
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(std::filesystem::exists(dir.path() + "out/04_hall_again.png"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out/data/left_over.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "user/sleepover_party"));
}

TEST(HeadlessDemo, APictureTheTreeLacksIsListedOnceAndFailsTheRun) {
    // The demo's resources, less one picture it shows.
    TempDir tree;
    auto* files = engine::FileUtils::getInstance();
    const std::string root = files->getResourceRoot();
    std::filesystem::copy(root + "demo", tree.path() + "demo", std::filesystem::copy_options::recursive);
    std::filesystem::remove(tree.path() + "demo/sprite_ball.png");
    files->setResourceRoot(tree.path());
    engine::MissingResources::clear();
    {
        host::HeadlessScript script;
        ASSERT_TRUE(script.parse("wait 0.2\ntap 320 200\nwait 0.2\n"));
        host::DemoApplication app;
        TempDir out;
        host::HeadlessHost headless(app, out.path());
        ASSERT_TRUE(headless.launch());
        EXPECT_EQ(headless.runner().run(script), 0);
    }
    // Neither a file of the writable folder nor a lookup that only tests for a file is a resource.
    engine::MissingResources::note("picture", files->getWritablePath() + "downloaded.png");
    EXPECT_FALSE(files->isFileExist("Configs/Images/not_there.png"));
    files->setResourceRoot(root);

    EXPECT_EQ(engine::MissingResources::names(), std::vector<std::string>{"picture demo/sprite_ball.png"});
    TempDir report;
    FILE* to = std::fopen((report.path() + "stderr.txt").c_str(), "w");
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(host::reportMissingResources(to), host::kMissingResourcesStatus);
    std::fclose(to);
    const std::string said = TempDir::read(report.path() + "stderr.txt");
    EXPECT_NE(said.find("lacks 1 file(s) the game asked for"), std::string::npos) << said;
    EXPECT_NE(said.find("game_desktop:   picture demo/sprite_ball.png\n"), std::string::npos) << said;
    engine::MissingResources::clear();
    EXPECT_EQ(host::reportMissingResources(stderr), 0) << "nothing missing, nothing said";
}
