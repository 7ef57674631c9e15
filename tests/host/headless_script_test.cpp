// The headless script's reader and the command line.
#include <gtest/gtest.h>

#include "host/HeadlessScript.h"
#include "host/HostOptions.h"

using host::HeadlessScript;
using host::ScriptCommand;

TEST(HeadlessScript, ReadsEveryCommand) {
    HeadlessScript s;
    ASSERT_TRUE(s.parse("# a comment\n\ntap 10 20\ndrag 1 2 3.5 4 0.25  # trailing comment\nwait 1.5\nback\n"
                        "tilt 0.5 -0.5 -1\nscreenshot shot_01.png\nseed 4294967295\n"))
        << s.error();
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::TAP);
    EXPECT_EQ(c[0].numbers, (std::vector<double>{10, 20}));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, ScriptCommand::Kind::DRAG);
    EXPECT_EQ(c[1].numbers, (std::vector<double>{1, 2, 3.5, 4, 0.25}));
    EXPECT_EQ(c[2].kind, ScriptCommand::Kind::WAIT);
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::BACK);
    EXPECT_EQ(c[4].numbers, (std::vector<double>{0.5, -0.5, -1}));
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::SCREENSHOT);
    EXPECT_EQ(c[5].name, "shot_01.png");
    EXPECT_EQ(c[6].kind, ScriptCommand::Kind::SEED);
    EXPECT_EQ(c[6].numbers, (std::vector<double>{4294967295.0})) << "the largest seed the source takes";
}

TEST(HeadlessScript, BadLineStopsWithItsNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1 2\njump 3\n", "2: unknown command \"jump\""},
        {"tap 1\n", "1: tap takes 2 arguments, got 1"},
        {"wait\n", "1: wait takes 1 argument, got 0"},
        {"\n\ntap 1 x\n", "3: \"x\" is not a number"},
        {"tap 1 2e\n", "1: \"2e\" is not a number"},
        {"tap nan 2\n", "1: \"nan\" is not a number"},
        {"wait -1\n", "1: seconds must be between 0 and 3600"},
        {"drag 0 0 1 1 99999\n", "1: seconds must be between 0 and 3600"},
        {"screenshot ../escape\n", "1: \"../escape\" is not a plain file name"},
        {"screenshot a b\n", "1: screenshot takes 1 argument, got 2"},
        {"back now\n", "1: back takes 0 arguments, got 1"},
        {"seed\n", "1: seed takes 1 argument, got 0"},
        {"seed 2.5\n", "1: a seed must be a whole number from 0 to 4294967295"},
        {"seed -1\n", "1: a seed must be a whole number from 0 to 4294967295"},
        {"seed 4294967296\n", "1: a seed must be a whole number from 0 to 4294967295"},
        {"seed x\n", "1: \"x\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HeadlessScript s;
        EXPECT_FALSE(s.parse(c.text));
        EXPECT_EQ(s.error(), c.error);
        EXPECT_TRUE(s.commands().empty());
    }
    HeadlessScript missing;
    EXPECT_FALSE(missing.parseFile("/no/such/script.txt"));
}

TEST(HostOptions, ReadsTheCommandLine) {
    const char* argv[] = {"game_desktop", "--headless", "--out", "shots", "--script", "s.txt"};
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(o.parse(6, const_cast<char**>(argv), error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.outDir, "shots");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.scene, "") << "the title by default";
    const char* scene[] = {"game_desktop", "--scene", "HelloWorld"};
    host::HostOptions withScene;
    ASSERT_TRUE(withScene.parse(3, const_cast<char**>(scene), error)) << error;
    EXPECT_EQ(withScene.scene, "HelloWorld");

    const char* bad[] = {"game_desktop", "--out"};
    host::HostOptions b;
    EXPECT_FALSE(b.parse(2, const_cast<char**>(bad), error));
    EXPECT_EQ(error, "--out needs a value");
    const char* unknown[] = {"game_desktop", "--fast"};
    EXPECT_FALSE(b.parse(2, const_cast<char**>(unknown), error));
}
