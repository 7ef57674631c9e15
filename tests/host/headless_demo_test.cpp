// The headless program on the engine demo: the bundled script taps through it and leaves
// readable screenshots; the binary itself refuses a bad script with the line's number.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../engine/platform/TempDir.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "host/DemoApplication.h"
#include "host/DemoLayer.h"
#include "host/HeadlessHost.h"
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
