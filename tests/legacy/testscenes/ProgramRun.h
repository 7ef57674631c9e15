// Runs the desktop program on a developer scene, headless, and reads back what it wrote: the exit
// status, what it said on stderr and the screenshots. Screenshots stay in the build tree
// (LQT_LEGACY_SCREENS/<out>) for a person to look at.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "tests/engine/platform/TempDir.h"

namespace legacytest {

struct ProgramRun {
    int status = -1;
    std::string said;     // stderr
    std::string printed;  // stdout
    std::string out;   // the screenshot folder
};

// `arguments` follow "--headless --out DIR".
inline ProgramRun runProgram(const std::string& out, const std::string& arguments) {
    ProgramRun run;
    run.out = std::string(LQT_LEGACY_SCREENS) + "/" + out;
    std::filesystem::remove_all(run.out);
    TempDir scratch;
    const std::string errors = scratch.path() + "stderr.txt";
    const std::string printed = scratch.path() + "stdout.txt";
    const std::string cmd = std::string("'") + LQT_GAME_DESKTOP + "' --headless --out '" + run.out + "' " + arguments +
                            " 2>'" + errors + "' >'" + printed + "'";
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.said = TempDir::read(errors);
    run.printed = TempDir::read(printed);
    return run;
}

// The screenshot NAME of a run, checked to be a whole 640 x 960 frame.
inline bool readShot(const ProgramRun& run, const std::string& name, engine::Image& picture) {
    if (!picture.initWithImageFile(run.out + "/" + name + ".png")) {
        ADD_FAILURE() << "no screenshot " << name;
        return false;
    }
    EXPECT_EQ(picture.getWidth(), 640);
    EXPECT_EQ(picture.getHeight(), 960);
    return true;
}

} // namespace legacytest
