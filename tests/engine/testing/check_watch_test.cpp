// The kit's rule on engine checks: a test during which one fired fails, unless it says it
// expects one. Each scenario runs in a child run of this program, so its failure is its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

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

// Runs one scenario in a child run of this program; gives its output and whether it passed.
std::pair<std::string, bool> runScenario(const std::string& name) {
    const std::string command = "/proc/self/exe --gtest_also_run_disabled_tests --gtest_filter=CheckWatchScenario." +
                                name + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {"popen failed", false};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    return {output, status == 0};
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
        EXPECT_EQ(output.find("announced (false)"), std::string::npos) << "an expected check is not named\n" << output;
    }
}

} // namespace
