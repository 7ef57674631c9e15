// Runs the desktop program (LQT_GAME_DESKTOP, defined by the test target) headless as a person
// would from a shell, and reads back what it wrote: the exit status, what it said on stderr and
// stdout, and its screenshots.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "tests/engine/platform/TempDir.h"

namespace testkit {

struct ProgramRun {
    int status = -1;
    std::string said;     // stderr
    std::string printed;  // stdout
    std::string out;      // the screenshot folder
};

// `game_desktop --headless --out OUT ARGUMENTS`, with OUT emptied first. An engine check that
// fires in the program fails the test, as one in the test's own process does, unless the test
// says it expects one.
enum class EngineChecks { Refused, Expected };

inline ProgramRun runProgram(const std::string& out, const std::string& arguments,
                             EngineChecks checks = EngineChecks::Refused) {
    ProgramRun run;
    run.out = out;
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
    if (checks == EngineChecks::Refused) {
        EXPECT_EQ(run.said.find("engine check failed"), std::string::npos)
            << "an engine check fired in `game_desktop " << arguments << "`:\n" << run.said;
    }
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

} // namespace testkit
