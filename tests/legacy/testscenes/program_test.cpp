// The desktop program's --scene option: every developer scene opens by name headless, --help
// lists them, and an unknown name is refused with the list.
#include <gtest/gtest.h>

#include <string>

#include "legacy/DeveloperScenes.h"
#include "tests/legacy/testscenes/ProgramRun.h"

namespace {

using legacytest::readShot;
using legacytest::runProgram;

// Runs the desktop program as a separate process through runProgram and judges it by exit status,
// printed text and screenshots. The scene names come from developerScenes(), the table the tests
// loop over, so a newly added scene is covered without touching this code. Help text is looked for
// in run.printed, while the refusal and its list are looked for in run.said.
TEST(DeveloperScenesProgram, EverySceneOpensByNameWithOneScreenshot) {
    // Without this check an empty table would let the loop pass with nothing tested.
    ASSERT_FALSE(developerScenes().empty());
    for (const DeveloperScene& scene : developerScenes()) {
        SCOPED_TRACE(scene.name);
        const auto run = runProgram(std::string("default/") + scene.name, std::string("--scene ") + scene.name);
        ASSERT_EQ(run.status, 0) << run.said;
        engine::Image shot;
        readShot(run, scene.name, shot);
    }
}

TEST(DeveloperScenesProgram, HelpListsEveryScene) {
    const auto run = runProgram("help", "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.printed.find("--scene NAME"), std::string::npos) << run.printed;
    for (const DeveloperScene& scene : developerScenes())
        EXPECT_NE(run.printed.find(scene.name), std::string::npos) << scene.name;
}

TEST(DeveloperScenesProgram, AnUnknownNameIsRefusedWithTheList) {
    const auto run = runProgram("unknown", "--scene NoSuchScene");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.said.find("game_desktop: --scene NoSuchScene: there is no such scene\n"), std::string::npos) << run.said;
    for (const DeveloperScene& scene : developerScenes())
        EXPECT_NE(run.said.find(scene.name), std::string::npos) << scene.name;
}

} // namespace
