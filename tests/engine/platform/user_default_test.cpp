#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/platform/TempDir.h"

using engine::testing::LogCapture;

using engine::AtomicFile;
using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(writable.path());
        store->setWriteHook(nullptr);
        store->reload();
    }
    void TearDown() override {
        store->setWriteHook(nullptr);
        FileUtils::getInstance()->setWritablePath("");
    }

    // A fresh start of the program: everything in memory is forgotten.
    void restart() { store->reload(); }

    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* e = ::readdir(dir))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string storeFolder() const { return writable.path() + ".store/"; }

    TempDir writable;
    UserDefault* store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, AbsentKeysGiveDefaults) {
    EXPECT_FALSE(store->hasKey("LEVEL_1_PASSED_1"));
    EXPECT_FALSE(store->getBoolForKey("LEVEL_1_PASSED_1"));
    EXPECT_TRUE(store->getBoolForKey("QuorbitFirstLoad", true));
    EXPECT_EQ(store->getIntegerForKey("CURRENT_LEVEL", 1), 1);
    EXPECT_EQ(store->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store->getDoubleForKey("AppMethod_x"), 0.0);
    EXPECT_EQ(store->getStringForKey("kAppConfigCache", "none"), "none");
    EXPECT_EQ(store->getIntegerForKey(nullptr, 7), 7);
}

TEST_F(UserDefaultTest, EveryKindSurvivesARestart) {
    const std::string awkward[] = {
        "", " leading and trailing ", "line\nbreak\ttab", "cr\r\nlf", "<&\"'>", "\x01\x7f control",
        std::string("nul\0inside", 10), "Unicode \xe5\xa5\xb3\xe5\xad\xa9 \xf0\x9f\x8e\x80",
    };
    store->setBoolForKey("LEVEL_2_PASSED_1", true);
    store->setIntegerForKey("My_Coins", -2147483647 - 1);
    store->setFloatForKey("volume", 0.1f);
    store->setDoubleForKey("AppMethod_com.example", 1712345678.123456789);
    for (size_t i = 0; i < std::size(awkward); ++i)
        store->setStringForKey(("text_" + std::to_string(i)).c_str(), awkward[i]);
    store->setStringForKey("key with \n odd \x02 chars", "v");

    restart();
    EXPECT_TRUE(store->getBoolForKey("LEVEL_2_PASSED_1"));
    EXPECT_EQ(store->getIntegerForKey("My_Coins"), -2147483647 - 1);
    EXPECT_EQ(store->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("AppMethod_com.example"), 1712345678.123456789);
    for (size_t i = 0; i < std::size(awkward); ++i)
        EXPECT_EQ(store->getStringForKey(("text_" + std::to_string(i)).c_str(), "default"), awkward[i]) << i;
    EXPECT_EQ(store->getStringForKey("key with \n odd \x02 chars"), "v");
    EXPECT_TRUE(store->hasKey("text_0"));  // an empty string is present, not absent
}

TEST_F(UserDefaultTest, ValuesConvertBetweenKinds) {
    store->setStringForKey("s", "12");
    store->setBoolForKey("b", true);
    store->setIntegerForKey("i", 3);
    EXPECT_EQ(store->getIntegerForKey("s"), 12);
    EXPECT_EQ(store->getIntegerForKey("b"), 1);
    EXPECT_TRUE(store->getBoolForKey("i"));
    EXPECT_EQ(store->getStringForKey("i"), "3");
    store->setIntegerForKey("s", 5);  // a later set replaces the kind too
    restart();
    EXPECT_EQ(store->getStringForKey("s"), "5");
}

TEST_F(UserDefaultTest, DeleteIsDurable) {
    store->setIntegerForKey("BODY_SPA_1", 1);
    store->setIntegerForKey("BODY_SPA_2", 1);
    store->deleteValueForKey("BODY_SPA_1");
    EXPECT_FALSE(store->hasKey("BODY_SPA_1"));
    restart();
    EXPECT_FALSE(store->hasKey("BODY_SPA_1"));
    EXPECT_TRUE(store->hasKey("BODY_SPA_2"));
}

// A crash while a set is being written must never cost a value that was flushed earlier.
TEST_F(UserDefaultTest, CrashAtAnyStageLosesNoFlushedKey) {
    struct Case { AtomicFile::Stage stage; bool inFlightKept; };
    const Case cases[] = {
        {AtomicFile::Stage::TempWritten, false},  // new file synced, not yet renamed
        {AtomicFile::Stage::Renamed, true},       // renamed, nothing after it ran
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        TempDir dir;
        FileUtils::getInstance()->setWritablePath(dir.path());
        store->setWriteHook(nullptr);
        store->reload();
        store->setIntegerForKey("GAME_ONE_HIGHSCORE", 10);
        store->setStringForKey("kAppConfigCache", "{\"v\":1}");

        store->setWriteHook([&](AtomicFile::Stage stage) { return stage != c.stage; });
        store->setIntegerForKey("GAME_ONE_HIGHSCORE", 11);  // the write that "crashes"
        store->setWriteHook(nullptr);

        restart();
        EXPECT_EQ(store->getStringForKey("kAppConfigCache"), "{\"v\":1}");
        EXPECT_EQ(store->getIntegerForKey("GAME_ONE_HIGHSCORE"), c.inFlightKept ? 11 : 10);
        // The left-over temporary file is gone after the restart and no damage was reported.
        EXPECT_EQ(entries(dir.path() + ".store/"), std::vector<std::string>{"UserDefault.xml"});
    }
}

TEST_F(UserDefaultTest, TwoThreadsWritingDifferentKeysLoseNothing) {
    constexpr int kPerThread = 40;
    auto writer = [this](const char* prefix) {
        for (int i = 0; i < kPerThread; ++i) {
            std::string key = prefix + std::to_string(i);
            store->setIntegerForKey(key.c_str(), i);
            EXPECT_EQ(store->getIntegerForKey(key.c_str(), -1), i);
        }
    };
    std::thread a(writer, "a_"), b(writer, "b_");
    a.join();
    b.join();
    restart();
    for (int i = 0; i < kPerThread; ++i) {
        EXPECT_EQ(store->getIntegerForKey(("a_" + std::to_string(i)).c_str(), -1), i);
        EXPECT_EQ(store->getIntegerForKey(("b_" + std::to_string(i)).c_str(), -1), i);
    }
}

TEST_F(UserDefaultTest, CorruptStoreStartsEmptyAndIsKeptAside) {
    writable.write("screen.png", "picture");
    const std::string damaged[] = {"<userDefault><entry key=", "\x89PNG garbage", "<other/>"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        writable.write(".store/UserDefault.xml", damaged[i]);
        LogCapture log;
        restart();
        EXPECT_FALSE(store->hasKey("anything"));
        EXPECT_EQ(log.count(), 1u);
        std::string aside = storeFolder() + "UserDefault.xml.corrupt" + (i ? "." + std::to_string(i) : "");
        EXPECT_EQ(TempDir::read(aside), damaged[i]) << "each damaged file is kept, none overwritten";
        store->setBoolForKey("after", true);
        restart();
        EXPECT_TRUE(store->getBoolForKey("after"));
    }
    EXPECT_EQ(TempDir::read(writable.path() + "screen.png"), "picture");
}

TEST_F(UserDefaultTest, UnreadableEntryKeepsTheRestAndKeepsTheFileAside) {
    writable.write(".store/UserDefault.xml",
                   "<userDefault>"
                   "<entry key=\"good\" type=\"int\" value=\"4\"/>"
                   "<entry key=\"bad\" type=\"int\" value=\"four\"/>"
                   "<entry key=\"odd\" type=\"colour\" value=\"red\"/>"
                   "</userDefault>");
    LogCapture log;
    restart();
    EXPECT_EQ(store->getIntegerForKey("good"), 4);
    EXPECT_FALSE(store->hasKey("bad"));
    EXPECT_EQ(log.count(), 1u);
    EXPECT_NE(TempDir::read(storeFolder() + "UserDefault.xml.corrupt").find("four"), std::string::npos);
}

TEST_F(UserDefaultTest, FileNamedIntoTheWritableFolderCannotReachTheStore) {
    store->setIntegerForKey("My_Coins", 30);
    // What a download by name writes: writable directory + a name without "/".
    for (const char* name : {"UserDefault.xml", ".store", "UserDefault.xml.tmp.1"})
        FileUtils::getInstance()->writeStringToFile("image bytes", writable.path() + name);
    restart();
    EXPECT_EQ(store->getIntegerForKey("My_Coins"), 30);
    EXPECT_NE(UserDefault::getStoreFilePath().rfind('/'), writable.path().size() - 1);
}

TEST_F(UserDefaultTest, FollowsTheWritablePathOnReload) {
    store->setIntegerForKey("CURRENT_LEVEL", 3);
    TempDir other;
    FileUtils::getInstance()->setWritablePath(other.path());
    store->reload();
    EXPECT_FALSE(store->hasKey("CURRENT_LEVEL"));
    EXPECT_EQ(UserDefault::getStoreFilePath(), other.path() + ".store/UserDefault.xml");
    FileUtils::getInstance()->setWritablePath(writable.path());
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("CURRENT_LEVEL"), 3);
}

TEST_F(UserDefaultTest, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    writable.write(".store", "a file where the store folder belongs");
    LogCapture log;
    store->setIntegerForKey("x", 1);
    store->setIntegerForKey("y", 2);
    EXPECT_EQ(store->getIntegerForKey("x"), 1);
    EXPECT_FALSE(store->flush());
    // The folder's own line, then the store's once for the whole run of failed saves.
    EXPECT_EQ(log.count("UserDefault: cannot save"), 1u);

    std::filesystem::remove(writable.path() + ".store");
    EXPECT_TRUE(store->flush());
    restart();
    EXPECT_EQ(store->getIntegerForKey("x"), 1);
    EXPECT_EQ(store->getIntegerForKey("y"), 2);
}

// Holds every free file descriptor of the process until it goes (the table is lowered first,
// so this takes few descriptors).
class FullDescriptorTable {
public:
    FullDescriptorTable() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = 64;
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
        full_ = errno == EMFILE;
    }
    ~FullDescriptorTable() {
        for (int fd : held_) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    bool full() const { return full_; }

private:
    rlimit saved_{};
    std::vector<int> held_;
    bool full_ = false;
};

// A store that cannot be opened is not a damaged store: nothing is moved aside or written over,
// changes made meanwhile wait, and the next call after the cause is gone reads every key.
TEST_F(UserDefaultTest, OpenFailureKeepsEveryKeyAcrossTheFailureAndALaterSave) {
    store->setIntegerForKey("My_Coins", 1234);
    store->setBoolForKey("LEVEL_1_PASSED_1", true);
    store->setIntegerForKey("BODY_SPA_1", 1);
    const std::string before = TempDir::read(UserDefault::getStoreFilePath());
    LogCapture log;
    {
        FullDescriptorTable table;
        ASSERT_TRUE(table.full());
        restart();
        store->setIntegerForKey("GAME_ONE_HIGHSCORE", 7);  // a save while the file cannot be read
        store->deleteValueForKey("BODY_SPA_1");
        EXPECT_EQ(store->getIntegerForKey("GAME_ONE_HIGHSCORE"), 7);
        EXPECT_FALSE(store->hasKey("BODY_SPA_1"));
        EXPECT_FALSE(store->flush());
    }
    EXPECT_EQ(TempDir::read(UserDefault::getStoreFilePath()), before) << "nothing written over the store";
    EXPECT_EQ(entries(storeFolder()), std::vector<std::string>{"UserDefault.xml"}) << "nothing moved aside";
    EXPECT_EQ(log.count("cannot read the store"), 1u);
    EXPECT_EQ(log.count("Too many open files"), 1u);
    EXPECT_EQ(log.count("cannot save the store"), 1u);

    // The next use reads the file again and saves the waiting changes over it.
    EXPECT_EQ(store->getIntegerForKey("My_Coins", -1), 1234);
    store->setIntegerForKey("after", 1);
    restart();
    EXPECT_EQ(store->getIntegerForKey("My_Coins", -1), 1234);
    EXPECT_TRUE(store->getBoolForKey("LEVEL_1_PASSED_1"));
    EXPECT_EQ(store->getIntegerForKey("GAME_ONE_HIGHSCORE"), 7);
    EXPECT_FALSE(store->hasKey("BODY_SPA_1"));
    EXPECT_EQ(store->getIntegerForKey("after"), 1);
}

// A folder where the store file belongs is refused before any read, and left in place.
TEST_F(UserDefaultTest, FolderInTheStoresPlaceIsRefusedAndLeftAlone) {
    ASSERT_EQ(::mkdir(storeFolder().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(UserDefault::getStoreFilePath().c_str(), 0755), 0);
    writable.write(".store/UserDefault.xml/inside.txt", "kept");
    LogCapture log;
    restart();
    EXPECT_FALSE(store->hasKey("My_Coins"));
    store->setIntegerForKey("My_Coins", 5);
    EXPECT_EQ(store->getIntegerForKey("My_Coins"), 5);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.count("it is a folder, not a file"), 1u);
    EXPECT_EQ(TempDir::read(UserDefault::getStoreFilePath() + "/inside.txt"), "kept");
    EXPECT_EQ(entries(storeFolder()), std::vector<std::string>{"UserDefault.xml"});

    std::filesystem::remove_all(UserDefault::getStoreFilePath());
    EXPECT_TRUE(store->flush());
    restart();
    EXPECT_EQ(store->getIntegerForKey("My_Coins"), 5);
}

} // namespace
