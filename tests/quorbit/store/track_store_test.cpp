// The table of tracked events on a real file, with a second connection standing in for the
// faults a device meets (a locked file, a failing insert, an earlier run that ended mid-send).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "quorbit/Managers/TrackStore.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/Reports.h"

namespace {

namespace fs = std::filesystem;
using quorbit::TrackStore;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;

// A second connection to the same file.
class Peer {
public:
    explicit Peer(const std::string& path) { sqlite3_open(path.c_str(), &_db); }
    ~Peer() { sqlite3_close(_db); }
    bool exec(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // "key:type:status" of every row, in key order.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(_db, "select key, type, status from data order by key;", -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            out.push_back(std::to_string(sqlite3_column_int(s, 0)) + ":" + std::to_string(sqlite3_column_int(s, 1)) +
                          ":" + std::to_string(sqlite3_column_int(s, 2)));
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* _db = nullptr;
};

class TrackStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorbit_store_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "trackers.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    int insert(TrackStore& store, const std::string& value, int type) {
        int key = 0;
        EXPECT_TRUE(store.insert(value, type, key));
        return key;
    }

    fs::path dir;
    std::string path;
};

TEST_F(TrackStoreTest, RowsAreInsertedSendingAndSelectedOldestFirstTenAtATime) {
    TrackStore store;
    ASSERT_TRUE(store.open(path));
    std::vector<int> shows;
    for (int i = 0; i < 12; ++i)
        shows.push_back(insert(store, "show" + std::to_string(i), 0));
    const int click = insert(store, "click", 1);
    EXPECT_EQ(shows.front(), 1);
    EXPECT_EQ(click, 13);

    std::vector<int> keys;
    std::vector<std::string> values;
    ASSERT_TRUE(store.select(0, keys, values));
    EXPECT_TRUE(keys.empty()) << "rows being sent are not waiting";

    ASSERT_TRUE(store.setStatus(shows, TrackStore::Failed));
    ASSERT_TRUE(store.setStatus({click}, TrackStore::Failed));
    ASSERT_TRUE(store.select(0, keys, values));
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys.front(), 1);
    EXPECT_EQ(keys.back(), 10);
    EXPECT_EQ(values[3], "show3");
    ASSERT_TRUE(store.remove(keys));
    ASSERT_TRUE(store.select(0, keys, values));
    EXPECT_EQ(keys, (std::vector<int>{11, 12}));
    ASSERT_TRUE(store.select(1, keys, values));
    EXPECT_EQ(keys, (std::vector<int>{13}));
    EXPECT_EQ(values, (std::vector<std::string>{"click"}));

    // Keys are never reused.
    ASSERT_TRUE(store.remove({11, 12, 13}));
    EXPECT_EQ(insert(store, "later", 0), 14);
}

TEST_F(TrackStoreTest, OpeningMarksRowsLeftInFlightAsWaiting) {
    {
        TrackStore earlierRun;
        ASSERT_TRUE(earlierRun.open(path));
        insert(earlierRun, "a", 0);
        insert(earlierRun, "b", 1);
        // The run ends with both rows still being sent.
    }
    EXPECT_EQ(Peer(path).rows(), (std::vector<std::string>{"1:0:0", "2:1:0"}));
    TrackStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(Peer(path).rows(), (std::vector<std::string>{"1:0:1", "2:1:1"}));
}

TEST_F(TrackStoreTest, AFailedOpenIsReportedAndTriedAgain) {
    LogCapture log;
    TrackStore store;
    const std::string missing = (dir / "not-yet" / "trackers.db").string();
    EXPECT_FALSE(store.open(missing));
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(5):(Create)Error"}));
    int key = 0;
    EXPECT_FALSE(store.insert("x", 0, key)) << "no statement without a connection";
    fs::create_directories(dir / "not-yet");
    EXPECT_TRUE(store.open(missing));
    EXPECT_TRUE(store.insert("x", 0, key));
    EXPECT_EQ(key, 1);
}

TEST_F(TrackStoreTest, OnlyAnAbsolutePathIsAStore) {
    // "" is SQLite's private temporary database, gone at exit; a relative name lands wherever the
    // process stands. Both are failed openings that keep no connection.
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    for (const char* path : {"", "trackers.db", "./trackers.db"}) {
        LogCapture log;
        TrackStore store;
        EXPECT_FALSE(store.open(path)) << "'" << path << "'";
        EXPECT_FALSE(store.isOpen());
        int key = 0;
        EXPECT_FALSE(store.insert("x", 0, key));
        EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(5):(Create)Error",
                                                               "Quorbit Error(5):(Insert)Error"}));
    }
    fs::current_path(here);
    EXPECT_FALSE(fs::exists(dir / "trackers.db"));
}

TEST_F(TrackStoreTest, TheFileIsKeptInWriteAheadLogMode) {
    TrackStore store;
    ASSERT_TRUE(store.open(path));
    insert(store, "a", 0);
    EXPECT_TRUE(fs::exists(path + "-wal"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode;", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal") << "the mode stays in the file";
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(TrackStoreTest, AFailedInsertHandsOutNoKey) {
    TrackStore store;
    ASSERT_TRUE(store.open(path));
    const int earlier = insert(store, "earlier", 0);
    Peer peer(path);
    ASSERT_TRUE(peer.exec("create table blocker(x); insert into blocker values (1);"
                          "create trigger refuse before insert on data when exists (select 1 from blocker) "
                          "begin select raise(abort, 'refused'); end;"));
    LogCapture log;
    int key = -7;
    EXPECT_FALSE(store.insert("refused", 0, key));
    EXPECT_EQ(key, -7) << "last_insert_rowid() would have named row " << earlier;
    EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(5):(Insert)Error"}));
    ASSERT_TRUE(peer.exec("delete from blocker;"));
    EXPECT_EQ(insert(store, "after", 0), earlier + 1);
}

TEST_F(TrackStoreTest, AChangeThatCannotWriteIsAFailureAndChangesNothing) {
    TrackStore store;
    ASSERT_TRUE(store.open(path));
    const int key = insert(store, "a", 0);
    // Another connection holding the write lock keeps the batch from writing (SQLITE_BUSY inside
    // the transaction): it is rolled back.
    Peer writer(path);
    ASSERT_TRUE(writer.exec("begin immediate;"));
    LogCapture log;
    EXPECT_FALSE(store.setStatus({key}, TrackStore::Failed));
    EXPECT_FALSE(store.remove({key}));
    EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(5):(Update)Error",
                                                           "Quorbit Error(5):(Delete)Error"}));
    ASSERT_TRUE(writer.exec("commit;"));
    EXPECT_EQ(Peer(path).rows(), (std::vector<std::string>{"1:0:0"}));
    EXPECT_TRUE(store.setStatus({key}, TrackStore::Failed));
    EXPECT_EQ(Peer(path).rows(), (std::vector<std::string>{"1:0:1"}));
}

TEST_F(TrackStoreTest, ARowWithoutTextIsReadAsEmpty) {
    TrackStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(Peer(path).exec("insert into data (type, value, status) values (0, NULL, 1);"));
    std::vector<int> keys;
    std::vector<std::string> values;
    ASSERT_TRUE(store.select(0, keys, values));
    EXPECT_EQ(keys, (std::vector<int>{1}));
    EXPECT_EQ(values, (std::vector<std::string>{""}));
}

TEST_F(TrackStoreTest, TheFileKeepsItsSchema) {
    {
        TrackStore store;
        ASSERT_TRUE(store.open(path));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select sql from sqlite_master where name = 'data';", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                 "CREATE TABLE data(key INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, status INTEGER, value TEXT)");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace
