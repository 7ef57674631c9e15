// The whole story as the desktop program plays it. One headless run, from an empty data folder,
// plays the five levels' own scripts one after the other (the map's back button leads to the
// title, where each of them begins) and ends on the map with every level passed; the program
// started again on the same folder opens a map with every level open and no marker. The composed
// script (screens/whole_story.txt) and both runs' screenshots stay in the build tree for a
// person to look at; each test run writes into a folder of its own first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RunFolder.h"

namespace {

constexpr int kLevels = 5;
const char* const kLevelScripts[kLevels] = {
    "level1/level1_headless.txt", "level2/level2_headless.txt", "level3/level3_win.txt",
    "level4/level4_headless.txt", "level5/level5_headless.txt"};

// Each level's button on the map, in screenshot pixels (origin top-left): the points the level
// scripts tap.
struct Spot {
    int x, y;
};
constexpr Spot kButtons[kLevels] = {{177, 179}, {484, 190}, {172, 499}, {472, 506}, {309, 786}};

// The five scripts, each screenshot named after its level ("L3_07_win"), joined by the way from
// the map to the title; the fight's random source seeded as in level 3's own run; the last
// level's display scene closed onto the map.
std::string wholeStoryScript(int& shots) {
    std::string whole = "# The whole story: the five levels' scripts from one empty store.\n";
    shots = 0;
    for (int level = 1; level <= kLevels; ++level) {
        if (level > 1) whole += "tap 72 910                   # the map's back button: the title\nwait 0.5\n";
        if (level == 3) whole += "seed 20                      # the girls' pauses in the fight\n";
        const std::string text = TempDir::read(std::string(LQT_STORY_TESTS) + "/" + kLevelScripts[level - 1]);
        if (text.empty()) ADD_FAILURE() << "no script " << kLevelScripts[level - 1];
        std::istringstream lines(text);
        const std::string shot = "screenshot ";
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(shot, 0) == 0) {
                line.insert(shot.size(), engine::format("L%d_", level));
                ++shots;
            }
            whole += line + "\n";
        }
    }
    whole += "tap 320 63                   # done: the map\nwait 0.5\nscreenshot end_map\n";
    return whole;
}

// The share of pixels in the 100 x 100 box around `at` that differ visibly between two frames.
double boxDiffering(const engine::Image& a, const engine::Image& b, Spot at) {
    int differ = 0, all = 0;
    for (int y = at.y - 50; y < at.y + 50; ++y)
        for (int x = at.x - 50; x < at.x + 50; ++x) {
            const size_t i = (size_t(y) * 640 + size_t(x)) * 4;
            bool seen = false;
            for (size_t c = 0; c < 3; ++c) seen = seen || std::abs(int(a.getData()[i + c]) - int(b.getData()[i + c])) > 24;
            differ += seen ? 1 : 0;
            ++all;
        }
    return double(differ) / all;
}

// The five passes as the store in `dataDir` holds them on disk, read through the engine's store.
void expectEveryLevelStoredAsPassed(const std::string& dataDir) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string saved = files->getWritablePath();
    files->setWritablePath(dataDir);
    engine::UserDefault::getInstance()->reload();
    for (int level = 1; level <= kLevels; ++level) {
        const std::string key = engine::format("LEVEL_%d_PASSED_1", level);
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(key.c_str(), false)) << key;
    }
    files->setWritablePath(saved);
    engine::UserDefault::getInstance()->reload();
}

TEST(WholeStoryProgram, PlaysLevelsOneToFiveFromAnEmptyStoreAndARestartShowsEveryLevelPassed) {
    const testkit::RunFolder run(LQT_WHOLE_STORY_SCREENS);
    ASSERT_FALSE(run.path().empty());
    const std::string& screens = run.path();
    TempDir data;
    ASSERT_TRUE(std::filesystem::is_empty(data.path())) << "the story starts from an empty store";

    int wantedShots = 0;
    const std::string script = wholeStoryScript(wantedShots);
    std::ofstream(screens + "/whole_story.txt", std::ios::binary) << script;
    const std::string dataArg = " --data '" + data.path() + "'";

    const auto first = testkit::runProgram(screens + "/first_run", "--script '" + screens + "/whole_story.txt'" + dataArg);
    ASSERT_EQ(first.status, 0) << first.said;
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first.out)) shots += entry.path().extension() == ".png";
    EXPECT_EQ(shots, wantedShots + 1) << "one screenshot per line of the levels' scripts, and the last map";
    expectEveryLevelStoredAsPassed(data.path());

    TempDir scratch;
    const std::string again = scratch.write("map.txt", "wait 0.8\nscreenshot 01_title\ntap 224 530\nwait 0.5\nscreenshot 02_map\n");
    const auto second = testkit::runProgram(screens + "/second_run", "--script '" + again + "'" + dataArg);
    ASSERT_EQ(second.status, 0) << second.said;
    expectEveryLevelStoredAsPassed(data.path());

    engine::Image emptyStoreMap, endMap, restartMap, title;
    ASSERT_TRUE(testkit::readShot(first, "L1_02_map", emptyStoreMap));
    ASSERT_TRUE(testkit::readShot(first, "end_map", endMap));
    ASSERT_TRUE(testkit::readShot(second, "02_map", restartMap));
    ASSERT_TRUE(testkit::readShot(second, "01_title", title));
    ASSERT_GT(boxDiffering(title, restartMap, kButtons[0]), 0.05) << "the restart's second picture is no longer the title";
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(engine::format("level %d", level));
        const Spot at = kButtons[level - 1];
        // On an empty store's map levels 2 to 5 are greyed out and the marker blinks on level 1.
        EXPECT_GT(boxDiffering(emptyStoreMap, endMap, at), 0.05) << "the first run ends on the map, every level passed";
        EXPECT_GT(boxDiffering(emptyStoreMap, restartMap, at), 0.05) << "the restart's map shows the level passed";
        EXPECT_LT(boxDiffering(endMap, restartMap, at), 0.01) << "the restart shows the map the story ended on";
    }
}

} // namespace
