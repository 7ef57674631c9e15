// The kit's rule on engine checks: a test during which one fired fails, unless it says it
// expects one. Each scenario runs in a child run of this program, so its failure is its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Check.h"
#include "engine/testing/EngineCheckWatch.h"

namespace {

// The scenarios, run only by the test below (disabled in a normal run).
TEST(CheckWatchScenario, DISABLED_FiresACheckUnannounced) { ENGINE_CHECK(false, "unannounced"); }

TEST(CheckWatchScenario, DISABLED_FiresACheckOnAnotherThread) {
    std::thread([] { ENGINE_CHECK(false, "from a worker"); }).join();
}

TEST(CheckWatchScenario, DISABLED_FiresACheckItExpects) {
    engine::testing::ExpectEngineCheck expected;
    ENGINE_CHECK(false, "announced");
    EXPECT_EQ(expected.fired(), 1u);
}

TEST(CheckWatchScenario, DISABLED_FiresOneBeforeItsExpectation) {
    ENGINE_CHECK(false, "too early");
    engine::testing::ExpectEngineCheck expected;
    ENGINE_CHECK(false, "announced");
}

// This program's own file (/proc/self/exe names whichever program reads it, so it is read here).
std::string ownProgram() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// Runs one scenario in a child run of this program; gives its output and whether it passed.
std::pair<std::string, bool> runScenario(const std::string& name) {
    const std::string program = ownProgram();
    const std::string filter = "--gtest_filter=CheckWatchScenario." + name;
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {const_cast<char*>(program.c_str()), alsoDisabled.data(), const_cast<char*>(filter.c_str()), nullptr};
    int out[2];
    if (program.empty() || ::pipe(out) != 0) return {"no program to run", false};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    if (spawned != 0) return {"posix_spawn failed: " + std::string(std::strerror(spawned)), false};
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return {output + "\nwaitpid failed", false};
    return {output, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

TEST(CheckWatch, ATestFailsWhenACheckFiresThatItDoesNotExpect) {
    const struct {
        const char* scenario;
        bool passes;
        const char* named;  // the check the failure names, if it fails
    } cases[] = {
        {"DISABLED_FiresACheckUnannounced", false, "unannounced (false) at"},
        {"DISABLED_FiresACheckOnAnotherThread", false, "from a worker"},
        {"DISABLED_FiresACheckItExpects", true, ""},
        {"DISABLED_FiresOneBeforeItsExpectation", false, "too early"},
    };
    for (const auto& c : cases) {
        const auto [output, passed] = runScenario(c.scenario);
        EXPECT_EQ(passed, c.passes) << c.scenario << "\n" << output;
        if (c.passes) continue;
        EXPECT_NE(output.find("engine checks fired that the test does not expect"), std::string::npos) << output;
        EXPECT_NE(output.find(c.named), std::string::npos) << output;
        EXPECT_EQ(output.find("  announced (false)"), std::string::npos) << "an expected check is not named\n" << output;
    }
}

} // namespace
