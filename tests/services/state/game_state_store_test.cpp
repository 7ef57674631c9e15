// The stored keys of the shared game state and of the coin store: which call writes which key,
// with which type and value, flushed to disk; and which calls must leave the store untouched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/GameDataService.h"
#include "services/GameSharedService.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "tests/services/state/StoreOnDisk.h"

namespace {

// Checks the stored form of the game state by running setters and then reading the store's file
// directly, apart from the service that wrote it. A table of write cases gives the key, type and
// value each setter must leave on disk, and its getter is then read back after the store is
// reloaded. The other tests work from the opposite side: defaults on an empty store, calls that
// must write nothing, levels that have no stored result, and keys that must not run into each
// other.
GameSharedService* game() { return GameSharedService::getGameInstance(); }
GameDataService* coins() { return GameDataService::getGameInstance(); }

class GameStateStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Director::getInstance()->reset();
        engine::NotificationCenter::getInstance()->setPostHook(
            [this](const std::string& name, engine::Ref*) { posts.push_back(name); });
    }
    // The hook captures this fixture, so it is taken off the shared center first. The write test
    // also calls this by hand between rows.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->setPostHook(nullptr);
        StoreTest::TearDown();
    }
    // Forget the store in memory, as a new launch would, and read it back from disk.
    void relaunch() { engine::UserDefault::getInstance()->reload(); }

    std::vector<std::string> posts;
};

struct WriteCase {
    const char* call;
    std::function<void()> run;
    // The full key, including the number or part name the setter builds into it.
    std::string key;
    // The type is compared as well as the value, so a setter that switched from int to bool would
    // fail even if its getter still agreed.
    StoredEntry stored;
    // The getter must be given the same girl or part as run, or it reads another key and sees a
    // default.
    std::function<std::string()> readBack;  // the matching getter after a relaunch, as text
    std::string reads;
};

// The overload is picked by the getter's return type, so bool results read as "true" or "false"
// and ints as digits. setIsBodySpa shows the difference: it is stored as the int 1 but reads back
// as "true".
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int i) { return std::to_string(i); }

const std::vector<WriteCase>& writeCases() {
    // Rows that store false or 0 are there on purpose: a dress of 0 or a spa flag of false must
    // still create its entry, although the getter would give the same answer without one. Coins
    // and level behave differently, as the test of calls that leave the store alone shows.
    static const std::vector<WriteCase> cases = {
        {"setIsPassLevelFirst(true, 1)", [] { game()->setIsPassLevelFirst(true, 1); },
         "LEVEL_1_PASSED_1", {"bool", "true"}, [] { return text(game()->getIsPassLevelFirst(1)); }, "true"},
        {"setIsPassLevelSecond(true, 2)", [] { game()->setIsPassLevelSecond(true, 2); },
         "LEVEL_2_PASSED_2", {"bool", "true"}, [] { return text(game()->getIsPassLevelSecond(2)); }, "true"},
        {"setIsPassLevelThird(true, 3)", [] { game()->setIsPassLevelThird(true, 3); },
         "LEVEL_3_PASSED_3", {"bool", "true"}, [] { return text(game()->getIsPassLevelThird(3)); }, "true"},
        {"setIsPassLevelFourth(false, 1)", [] { game()->setIsPassLevelFourth(false, 1); },
         "LEVEL_4_PASSED_1", {"bool", "false"}, [] { return text(game()->getIsPassLevelFourth(1)); }, "false"},
        {"setIsPassLevelFifth(true, 12)", [] { game()->setIsPassLevelFifth(true, 12); },
         "LEVEL_5_PASSED_12", {"bool", "true"}, [] { return text(game()->getIsPassLevelFifth(12)); }, "true"},
        {"setSelectedDress(2, \"top\", 4)", [] { game()->setSelectedDress(2, "top", 4); },
         "body_loveSt_2_top", {"int", "4"}, [] { return text(game()->getSelectedDress(2, "top")); }, "4"},
        {"setSelectedDress(3, \"shoes\", 0)", [] { game()->setSelectedDress(3, "shoes", 0); },
         "body_loveSt_3_shoes", {"int", "0"}, [] { return text(game()->getSelectedDress(3, "shoes")); }, "0"},
        {"setIsBodySpa(true, 1)", [] { game()->setIsBodySpa(true, 1); },
         "BODY_SPA_1", {"int", "1"}, [] { return text(game()->getIsBodySpa(1)); }, "true"},
        {"setIsBodySpa(false, 3)", [] { game()->setIsBodySpa(false, 3); },
         "BODY_SPA_3", {"int", "0"}, [] { return text(game()->getIsBodySpa(3)); }, "false"},
        {"setLevelIndexCarIn(7, 2)", [] { game()->setLevelIndexCarIn(7, 2); },
         "LevelIndexCarIn_2", {"int", "7"}, [] { return text(game()->getlevelIndexCarIn(2)); }, "7"},
        {"setCurrentCoins(250)", [] { coins()->setCurrentCoins(250); },
         "My_Coins", {"int", "250"}, [] { return text(coins()->getCurrentCoins()); }, "250"},
        {"setCurrentCoins(-40)", [] { coins()->setCurrentCoins(-40); },
         "My_Coins", {"int", "-40"}, [] { return text(coins()->getCurrentCoins()); }, "-40"},
        {"setCurrentLevel(3)", [] { coins()->setCurrentLevel(3); },
         "CURRENT_LEVEL", {"int", "3"}, [] { return text(coins()->getCurrentLevel()); }, "3"},
        {"setCurrentMiniGameGetCoins(0)", [] { coins()->setCurrentMiniGameGetCoins(0); },
         "CURRENT_MINI_GETCOINS", {"int", "0"}, [] { return text(coins()->getCurrentMiniGameGetCoins()); }, "0"},
    };
    return cases;
}

TEST_F(GameStateStoreTest, EachSetterWritesItsKeyAndFlushes) {
    for (const WriteCase& c : writeCases()) {
        SCOPED_TRACE(c.call);
        // Swaps in a new directory and an empty store for each row, so entries from the row before
        // cannot show up in the comparison. The pairs stay balanced: this TearDown closes the
        // framework's SetUp, and the framework's TearDown closes the last one made here.
        TearDown();
        SetUp();
        c.run();
        EXPECT_GE(writes(), 1) << "not flushed";
        // A map with a single entry, compared whole, so a setter that also wrote some second key
        // would fail.
        std::map<std::string, StoredEntry> expected{{c.key, c.stored}};
        EXPECT_EQ(storedEntries(), expected);
        // Drops the store's copy in memory, so the getter has to work from what reached the file.
        relaunch();
        EXPECT_EQ(c.readBack(), c.reads);
    }
}

struct ReadCase {
    const char* call;
    std::function<std::string()> read;
    std::string value;
};

TEST_F(GameStateStoreTest, FreshInstallReadsDefaultsAndWritesNothing) {
    // All defaults are false or 0 except the level, which starts at 1.
    const std::vector<ReadCase> cases = {
        {"getIsPassLevelFirst(1)", [] { return text(game()->getIsPassLevelFirst(1)); }, "false"},
        {"getIsPassLevelSecond(1)", [] { return text(game()->getIsPassLevelSecond(1)); }, "false"},
        {"getIsPassLevelThird(1)", [] { return text(game()->getIsPassLevelThird(1)); }, "false"},
        {"getIsPassLevelFourth(1)", [] { return text(game()->getIsPassLevelFourth(1)); }, "false"},
        {"getIsPassLevelFifth(1)", [] { return text(game()->getIsPassLevelFifth(1)); }, "false"},
        {"getIsPassLevelSixth(1)", [] { return text(game()->getIsPassLevelSixth(1)); }, "false"},
        {"getIsPassLevelSeventh(1)", [] { return text(game()->getIsPassLevelSeventh(1)); }, "false"},
        {"getSelectedDress(1, \"top\")", [] { return text(game()->getSelectedDress(1, "top")); }, "0"},
        {"getIsBodySpa(2)", [] { return text(game()->getIsBodySpa(2)); }, "false"},
        {"getlevelIndexCarIn(1)", [] { return text(game()->getlevelIndexCarIn(1)); }, "0"},
        {"getCurrentCoins()", [] { return text(coins()->getCurrentCoins()); }, "0"},
        {"getCurrentLevel()", [] { return text(coins()->getCurrentLevel()); }, "1"},
        {"getCurrentMiniGameGetCoins()", [] { return text(coins()->getCurrentMiniGameGetCoins()); }, "0"},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(c.read(), c.value) << c.call;
    // Reading a missing key must not store its default, otherwise just looking at the state would
    // fill the file.
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(storedEntries().empty());
}

TEST_F(GameStateStoreTest, CallsThatMustLeaveTheStoreAlone) {
    // The first two set the value that an absent key already reads as, 1 for the level and 0 for
    // the coins, so nothing changes and no entry is made. The cases run one after another on the
    // same store, and each must leave it empty for the next.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"setCurrentLevel(1) with no level stored", [] { coins()->setCurrentLevel(1); }},
        {"setCurrentCoins(0) with no coins stored", [] { coins()->setCurrentCoins(0); }},
        {"resetPart()", [] { game()->resetPart(); }},
        {"in-memory setters",
         [] {
             game()->setSceneId(5);
             game()->setPillowGirlIndex(2);
             game()->setIsFirstIn(false);
             game()->setIsPlayMusic(false);
             game()->setIsSecondGirl(false);
             game()->setVideoRewardPurpose(2);
         }},
    };
    for (const auto& [call, run] : cases) {
        SCOPED_TRACE(call);
        run();
        EXPECT_EQ(writes(), 0);
        EXPECT_TRUE(storedEntries().empty());
        // Storing 0 coins over an absent count is no change, so it is not announced either.
        EXPECT_TRUE(posts.empty());
    }
    // The file shows only what was flushed; this asks the store itself, so a value set in memory
    // but not yet written would be caught too.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("CURRENT_LEVEL"));
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("My_Coins"));
}

TEST_F(GameStateStoreTest, LevelsSixAndSevenReadFalseWhateverWasPlayed) {
    // Passes the five levels that have setters for all three girls, so a sixth or seventh getter
    // that read one of their keys would answer true.
    for (int girl = 1; girl <= 3; ++girl) {
        game()->setIsPassLevelFirst(true, girl);
        game()->setIsPassLevelSecond(true, girl);
        game()->setIsPassLevelThird(true, girl);
        game()->setIsPassLevelFourth(true, girl);
        game()->setIsPassLevelFifth(true, girl);
    }
    for (int girl = 1; girl <= 3; ++girl) {
        EXPECT_FALSE(game()->getIsPassLevelSixth(girl));
        EXPECT_FALSE(game()->getIsPassLevelSeventh(girl));
        // Shows that the writes above took effect, so the two false answers do not simply come
        // from an empty store.
        EXPECT_TRUE(game()->getIsPassLevelFifth(girl));
    }
    // Looks through the file as well, since a stray key for these levels would not be noticed by
    // getters that answer false.
    for (const auto& [key, entry] : storedEntries()) {
        EXPECT_EQ(key.find("LEVEL_6"), std::string::npos);
        EXPECT_EQ(key.find("LEVEL_7"), std::string::npos);
    }
}

TEST_F(GameStateStoreTest, KeysAreFormedFromTheGirlPassedIn) {
    // Writes LEVEL_1_PASSED_2, so the question for girl 1 looks at LEVEL_1_PASSED_1 and finds
    // nothing.
    game()->setIsPassLevelFirst(true, 2);
    EXPECT_FALSE(game()->getIsPassLevelFirst(1));
    EXPECT_TRUE(game()->getIsPassLevelFirst(2));
    // Stored as body_loveSt_1_dress. Changing either the girl (2, "dress") or the part (1, "top")
    // must lead to another key and so to the default 0.
    game()->setSelectedDress(1, "dress", 5);
    EXPECT_EQ(game()->getSelectedDress(2, "dress"), 0);
    EXPECT_EQ(game()->getSelectedDress(1, "top"), 0);
    EXPECT_EQ(game()->getSelectedDress(1, "dress"), 5);
}

} // namespace
