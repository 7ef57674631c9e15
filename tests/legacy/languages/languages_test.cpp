// The localisation table: the reader's rules over a table of texts, and the class over files
// the test writes into a search path of its own (and over the shipped tables).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "legacy/languages/RMLanguageTable.h"
#include "legacy/languages/RMLanguages.h"

namespace {

using Table = std::map<std::string, std::string>;
using RMSupports::RMLanguages;

// Checks the table reader on texts held in memory, then RMLanguages on files chosen by the device
// language. The reader cases compare the finished map and the number of dropped entries. The
// LanguagesTest cases write their files before they build or reset the instance that reads them,
// in a folder searched ahead of the shipped tables. The last test uses the shared instance and the
// shipped files instead.
struct ReaderCase {
    const char* what;
    std::string text;
    Table expected;
    size_t dropped;
};

TEST(LanguageTableReader, ReadsEntriesByItsRules) {
    // Dropped counts entries that have a quoted part but lack a key or a value, so plain words and
    // a lone quote count 0. For "a;b" the value ends at the semicolon, giving a, and the leftover
    // b with its single quote is not counted either.
    const std::vector<ReaderCase> cases = {
        {"one entry", "\"hello\" = \"Bonjour\";", {{"hello", "Bonjour"}}, 0},
        {"spaces, line breaks and quote-free comments between entries",
         "// texts\n\"a\"=\"1\";\r\n\n  \"b\"   =   \"two words\";\n", {{"a", "1"}, {"b", "two words"}}, 0},
        {"the later of two entries wins", "\"k\" = \"first\";\n\"k\" = \"second\";", {{"k", "second"}}, 0},
        {"an empty value stores nothing", "\"k\" = \"\";\n\"j\" = \"v\";", {{"j", "v"}}, 1},
        {"a final entry without its semicolon", "\"a\" = \"1\";\n\"b\" = \"2\"", {{"a", "1"}, {"b", "2"}}, 0},
        {"text after the value's quote is ignored", "\"k\" = \"v\" extra \"more\";", {{"k", "v"}}, 0},
        {"an entry without a value", "\"lonely\";\n\"k\" = \"v\";", {{"k", "v"}}, 1},
        {"a semicolon ends the value", "\"k\" = \"a;b\";", {{"k", "a"}}, 0},
        {"bytes are kept as they are", "\"jp\" = \"\xe6\x97\xa5\xe6\x9c\xac\";", {{"jp", "\xe6\x97\xa5\xe6\x9c\xac"}}, 0},
        {"no entries at all", "just words ; and ; semicolons", {}, 0},
        {"a lone quote", "\"", {}, 0},
        {"an empty text", "", {}, 0},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        Table table;
        const auto report = RMSupports::readLanguageTable(c.text, table, "case.txt");
        EXPECT_EQ(table, c.expected);
        // Not an equality: a key given twice may be stored twice and still leave one entry in the
        // map.
        EXPECT_GE(report.stored, c.expected.size());
        EXPECT_EQ(report.dropped, c.dropped);
    }
}

TEST(LanguageTableReader, ReadsAnEntryLongerThanTheOldLineBufferWhole) {
    const std::string value(20000, 'x');
    Table table;
    RMSupports::readLanguageTable("\"long\" = \"" + value + "\";\n\"next\" = \"ok\";", table, "long.txt");
    // Asserted before the lookups, because operator[] would insert an empty value for a missing
    // key.
    ASSERT_EQ(table.count("long"), 1u);
    EXPECT_EQ(table["long"], value);
    // Shows that reading goes on at the right place after the long entry.
    EXPECT_EQ(table["next"], "ok");
}

TEST(LanguageTableReader, LogsEachSkippedEntryWithItsFileAndNumber) {
    engine::testing::Harness h;
    Table table;
    RMSupports::readLanguageTable("\"a\" = \"1\";\n\"broken\";\n\"b\" = \"2\";", table, "en.txt");
    // Entries are numbered from 1 and skipped ones count too, so the broken one between a and b is
    // number 2.
    EXPECT_TRUE(h.logContains("RMLanguages: en.txt: entry 2 has no key or no value, skipped"));
    EXPECT_EQ(h.logCount("skipped"), 1u);
    EXPECT_EQ(table.size(), 2u);
}

// Tables written into a search path of the test's own, ahead of the shipped ones.
class LanguagesTest : public ::testing::Test {
protected:
    // The true puts this folder in front of the existing paths, so an en.txt written here hides
    // the shipped one. The harness is a member and is therefore already built when this body runs.
    LanguagesTest() { engine::FileUtils::getInstance()->addSearchPath(h.writablePath() + "tables/", true); }
    void write(const std::string& name, const std::string& text) {
        engine::FileUtils::getInstance()->createDirectory(h.writablePath() + "tables");
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(h.writablePath() + "tables/" + name, std::ios::binary) << text;
    }
    engine::testing::Harness h;
};

TEST_F(LanguagesTest, TheDeviceLanguagePicksTheFile) {
    write("en.txt", "\"greeting\" = \"Hello\";");
    write("jp.txt", "\"greeting\" = \"Konnichiwa\";");
    const struct {
        engine::LanguageType language;
        const char* expected;
    } cases[] = {{engine::LanguageType::ENGLISH, "Hello"},
                 {engine::LanguageType::JAPANESE, "Konnichiwa"},
                 {engine::LanguageType::FRENCH, "Hello"},
                 {engine::LanguageType::CHINESE, "Hello"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::Application::setCurrentLanguageForTesting(c.language);
        // Built after the language is set, since each case needs a table chosen for its own
        // language.
        RMLanguages languages;
        EXPECT_STREQ(languages.valueForString("greeting"), c.expected);
        // Reports the device's language even when the text falls back: for French the text is the
        // English one, but the number is still French.
        EXPECT_EQ(languages.getLanguage(), static_cast<int32_t>(c.language));
    }
}

TEST_F(LanguagesTest, AMissingKeyOrAnEmptyValueGivesTheKeyBack) {
    write("en.txt", "\"word\" = \"a text\";\n\"blank\" = \"\";");
    RMLanguages languages;
    EXPECT_STREQ(languages.valueForString("word"), "a text");
    const char* other = "other word";
    // Compares addresses, not characters: a caller gets its own pointer back, so the result lives
    // only as long as the key it passed.
    EXPECT_EQ(languages.valueForString(other), other) << "the very pointer passed in";
    // The reader drops entries with an empty value, so this key behaves like a missing one.
    EXPECT_STREQ(languages.valueForString("blank"), "blank");
    EXPECT_EQ(languages.valueForString(nullptr), nullptr);
}

TEST_F(LanguagesTest, AMissingOrEmptyFileGivesKeysBack) {
    // Neither the shipped tables nor any other: the resource root is the empty table folder.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Saved because the FileUtils instance is shared; the last line puts it back.
    const std::string root = files->getResourceRoot();
    // Creates the folder without an en.txt in it, which makes the first half the missing file
    // case.
    write("other.txt", "");
    files->setResourceRoot(h.writablePath() + "tables");
    // With the search paths emptied as well, the shipped en.txt cannot be found in place of the
    // missing one.
    files->setSearchPaths({});
    {
        RMLanguages languages;
        EXPECT_EQ(languages.size(), 0u);
        EXPECT_STREQ(languages.valueForString("play"), "play");
        EXPECT_TRUE(h.logContains("RMLanguages: en.txt is missing or empty"));
    }
    // The file now exists but holds nothing, and the result must be the same as when it was
    // missing.
    write("en.txt", "");
    RMLanguages empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_STREQ(empty.valueForString("play"), "play");
    files->setResourceRoot(root);
}

TEST_F(LanguagesTest, ResettingFollowsAChangeOfTheDeviceLanguage) {
    write("en.txt", "\"only_en\" = \"english\";\n\"both\" = \"B\";");
    write("jp.txt", "\"both\" = \"J\";");
    RMLanguages languages;
    EXPECT_STREQ(languages.valueForString("both"), "B");
    engine::Application::setCurrentLanguageForTesting(engine::LanguageType::JAPANESE);
    languages.resetCurrentLanguage();
    EXPECT_STREQ(languages.valueForString("both"), "J");
    // Resetting replaces the table and does not merge: a key found only in en.txt must not survive
    // the switch to jp.txt.
    EXPECT_STREQ(languages.valueForString("only_en"), "only_en") << "the English entries are gone";
}

TEST(Languages, TheShippedTablesAnswerInTheirLanguageFromOneInstance) {
    engine::testing::Harness h;
    RMLanguages* languages = RMLanguages::curLanguages();
    EXPECT_EQ(RMLanguages::curLanguages(), languages);
    // The shared instance may still hold a table loaded earlier in the process, so it is reloaded
    // before its first answer is checked.
    languages->resetCurrentLanguage();
    EXPECT_STREQ(languages->valueForString("play"), "Play");
    engine::Application::setCurrentLanguageForTesting(engine::LanguageType::JAPANESE);
    languages->resetCurrentLanguage();
    EXPECT_STREQ(languages->valueForString("play"), "\xe3\x81\x82\xe3\x81\x9d\xe3\x81\xb6");
    // The harness has been there since the start of the test, so this covers both reloads, English
    // and Japanese.
    EXPECT_FALSE(h.logContains("skipped")) << "every shipped entry reads";
}

} // namespace
