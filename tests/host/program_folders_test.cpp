// The desktop program checks the folders and the script it is given before it plays: a bad one
// stops it with status 2 and one line naming the problem, and a headless run clears only a data
// folder it made itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/platform/TempDir.h"
#include "host/DataFolders.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::vector<std::string> errorLines;
};

ProgramRun runProgram(const TempDir& dir, const std::string& arguments) {
    const std::string errors = dir.path() + "stderr.txt";
    const std::string cmd = "XDG_DATA_HOME='" + dir.path() + "user' '" + std::string(LQT_GAME_DESKTOP) + "' " +
                            arguments + " 2>'" + errors + "' >/dev/null";
    ProgramRun run;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::istringstream said(TempDir::read(errors));
    for (std::string line; std::getline(said, line);) run.errorLines.push_back(line);
    return run;
}

struct BadStart {
    const char* what;
    const char* arguments;  // "@" stands for the test's folder
    const char* message;    // a part of the one line on stderr
};

TEST(ProgramFolders, BadFoldersAndScriptsStopTheProgramWithOneLine) {
    const BadStart cases[] = {
        {"--data names a file", "--headless --out @out --data @a_file", "--data @a_file is not a folder"},
        {"--data under a file", "--headless --out @out --data @a_file/data", "--data @a_file/data cannot be made"},
        {"--data read-only", "--headless --out @out --data /proc", "--data /proc is not writable"},
        {"--data a file, in a window", "--data @a_file", "--data @a_file is not a folder"},
        {"--script names a folder", "--headless --out @out --script @scripts", "@scripts:0: a folder, not a script file"},
        {"--script is missing", "--headless --out @out --script @none.txt", "@none.txt:0: cannot read the file"},
        {"--out holds a data folder of the user's", "--headless --out @mine --script @short.txt",
         "@mine/data was not made by a headless run"},
    };
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("a_file", "not a folder");
        dir.write("scripts/one.txt", "wait 0\n");
        dir.write("short.txt", "wait 0\n");
        dir.write("mine/data/notes.txt", "the user's own");
        auto expand = [&](std::string text) {
            for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir.path());
            return text;
        };
        const ProgramRun run = runProgram(dir, expand(c.arguments));
        EXPECT_EQ(run.status, 2);
        ASSERT_EQ(run.errorLines.size(), 1u);
        EXPECT_NE(run.errorLines[0].find("game_desktop: " + expand(c.message)), std::string::npos) << run.errorLines[0];
        // Nothing was played, and nothing of the user's was touched.
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
        EXPECT_EQ(TempDir::read(dir.path() + "mine/data/notes.txt"), "the user's own");
        EXPECT_EQ(TempDir::read(dir.path() + "a_file"), "not a folder");
    }
}

TEST(ProgramFolders, DataFolderIsMadeWhenMissingAndAHeadlessRunMarksItsOwn) {
    TempDir dir;
    dir.write("short.txt", "wait 0\n");
    ProgramRun run = runProgram(dir, "--headless --out '" + dir.path() + "out' --script '" + dir.path() + "short.txt' --data '" +
                                  dir.path() + "new/data'");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "new/data/.store"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "new/data/" + host::DataFolders::kMark)) << "--data is the user's";

    run = runProgram(dir, "--headless --out '" + dir.path() + "out' --script '" + dir.path() + "short.txt'");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "out/data/" + host::DataFolders::kMark));
}

} // namespace
