// The headless script's reader and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/Escaped.h"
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
        // Control bytes of the line never reach the terminal raw: ESC[2J would clear it.
        {"tap \x1b[2J 1\n", "1: \"\\x1B[2J\" is not a number"},
        {"\x1b]0;title\x07\n", "1: unknown command \"\\x1B]0;title\\x07\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HeadlessScript s;
        EXPECT_FALSE(s.parse(c.text));
        EXPECT_EQ(s.error(), c.error);
        EXPECT_TRUE(s.commands().empty());
    }
    // A file that cannot be read is about the file, not a line: no "line 0", and the reason.
    HeadlessScript missing;
    EXPECT_FALSE(missing.parseFile("/no/such/script.txt"));
    EXPECT_EQ(missing.error(), "cannot read the file: No such file or directory");
    EXPECT_EQ(missing.errorLine(), 0);
    HeadlessScript bad;
    EXPECT_FALSE(bad.parse("wait 1\njump\n"));
    EXPECT_EQ(bad.errorLine(), 2);
}

TEST(Escaped, ControlBytesAndBrokenUtf8BecomeHexAndTextStaysAsItIs) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain text/path-1.txt", "plain text/path-1.txt"},
        {"\x1b[2J", "\\x1B[2J"},
        {"a\nb\tc\rd\x7f", "a\\x0Ab\\x09c\\x0Dd\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80"},
        {"\xc2\x9b" "2J", "\\xC2\\x9B2J"},   // C1 CSI, written as UTF-8
        {"\xff\xc3", "\\xFF\\xC3"},          // not UTF-8, cut short
        {"\xc0\xaf", "\\xC0\\xAF"},          // an overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(host::escaped(c.text), c.shown);
    }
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

// Parses `line` (words split at spaces) into `o`; the error, or "" when it parsed.
std::string parseLine(const std::string& line, host::HostOptions& o) {
    std::vector<std::string> words = {"game_desktop"};
    for (size_t at = 0; at <= line.size();) {
        const size_t space = std::min(line.find(' ', at), line.size());
        if (space > at) words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::string error;
    return o.parse(int(argv.size()), argv.data(), error) ? "" : error;
}

TEST(HostOptions, ServersAreOffOrAnOriginAndWindowOnlyOptionsAreRefused) {
    using Kind = host::ServerChoice::Kind;
    const struct {
        const char* line;
        const char* error;  // "" when it parses
        Kind config;
        const char* origin;
    } cases[] = {
        {"--headless", "", Kind::MODE_DEFAULT, ""},
        {"--headless --config-server off", "", Kind::OFF, ""},
        {"--config-server http://127.0.0.1:8080/", "", Kind::URL, "http://127.0.0.1:8080"},
        {"--headless --config-server https://cfg.example.org", "", Kind::URL, "https://cfg.example.org"},
        {"--config-server ftp://cfg", "--config-server ftp://cfg: takes off or a URL starting with http:// or https://",
         Kind::MODE_DEFAULT, ""},
        {"--config-server http://", "--config-server http://: names no host", Kind::MODE_DEFAULT, ""},
        {"--promotion-server http://h:7777/app/start",
         "--promotion-server http://h:7777/app/start: takes only scheme://host[:port] (no path, spaces or other characters)",
         Kind::MODE_DEFAULT, ""},
        {"--config-server", "--config-server needs a value", Kind::MODE_DEFAULT, ""},
        // A window plays no script and writes no screenshots: refused, not ignored.
        {"--script s.txt", "--script works only in a headless run: add --headless", Kind::MODE_DEFAULT, ""},
        {"--out shots", "--out works only in a headless run: add --headless", Kind::MODE_DEFAULT, ""},
        {"--scene HelloWorld --data d", "", Kind::MODE_DEFAULT, ""},
        {"-h", "", Kind::MODE_DEFAULT, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        host::HostOptions o;
        EXPECT_EQ(parseLine(c.line, o), c.error);
        if (*c.error) continue;
        EXPECT_EQ(o.configServer.kind, c.config);
        EXPECT_EQ(o.configServer.origin, c.origin);
    }
    host::HostOptions o;
    EXPECT_EQ(parseLine("--headless --promotion-server http://10.0.0.2:7777", o), "");
    EXPECT_EQ(o.promotionServer.kind, Kind::URL);
    EXPECT_EQ(o.promotionServer.origin, "http://10.0.0.2:7777");
    EXPECT_EQ(parseLine("--config-server http://a\x1b[2J", o),
              "--config-server http://a\\x1B[2J: takes only scheme://host[:port] (no path, spaces or other characters)")
        << "the value is shown escaped";
    EXPECT_NE(host::HostOptions::usage("/x/main_road.txt").find("/x/main_road.txt"), std::string::npos);
}
