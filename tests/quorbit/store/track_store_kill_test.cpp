// A process that records events is killed again and again at arbitrary points of its work: every
// event whose insert had returned is in "trackers.db" afterwards, and the file opens clean.
//
// The child records events one after another and tells the parent each key it got, through a
// pipe, only once the insert has returned. The parent lets a random number of them arrive, then
// kills the child; acknowledgements written before the kill are still in the pipe. Nothing here
// waits for a time: the moment of the kill is wherever the child happens to be.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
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

constexpr int kKills = 60;
constexpr int kMostAcknowledgedPerRound = 300;

// One acknowledged event: its number (which makes its text) and the key the store handed out.
struct Ack {
    int number;
    int key;
};

std::string valueOf(int number) { return "{\"event\":" + std::to_string(number) + "}"; }

// The child: records events from `first` on until it is killed; exits with 2 or 3 when the store
// fails, so the parent can tell a failure from its own kill.
[[noreturn]] void recordUntilKilled(const std::string& path, int first, int ackFd) {
    TrackStore store;
    if (!store.open(path)) ::_exit(2);
    for (int number = first;; ++number) {
        Ack ack{number, 0};
        if (!store.insert(valueOf(number), 0, ack.key)) ::_exit(3);
        if (::write(ackFd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) ::_exit(4);
    }
}

// Reads one acknowledgement; false at the end of the pipe.
bool readAck(int fd, Ack& ack) {
    char* into = reinterpret_cast<char*>(&ack);
    std::size_t got = 0;
    while (got < sizeof ack) {
        const ssize_t n = ::read(fd, into + got, sizeof ack - got);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Every row of the file as key -> value, and SQLite's own verdict on the file.
struct FileState {
    std::map<int, std::string> rows;
    std::string integrity;
};

FileState readFile(const std::string& path) {
    FileState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.integrity = "cannot open";
        return state;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        state.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    s = nullptr;
    if (sqlite3_prepare_v2(db, "select key, value from data;", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 1);
            state.rows[sqlite3_column_int(s, 0)] = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return state;
}

TEST(TrackStoreKill, EveryReturnedInsertSurvivesAKillAndTheFileOpensClean) {
    const fs::path dir = fs::temp_directory_path() / ("quorbit_store_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "trackers.db").string();

    std::mt19937 random(17);
    std::uniform_int_distribution<int> acknowledged(0, kMostAcknowledgedPerRound);
    std::vector<Ack> returned; // every acknowledged event of every round
    int next = 0;
    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            recordUntilKilled(path, next, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // 0 kills the child wherever it is in its start, the opening included.
        const int wanted = acknowledged(random);
        Ack ack{};
        int got = 0;
        while (got < wanted && readAck(pipeFds[0], ack)) {
            returned.push_back(ack);
            ++got;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // What the child acknowledged before it died is still in the pipe.
        while (readAck(pipeFds[0], ack))
            returned.push_back(ack);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child stopped by itself with status " << status;
        ASSERT_EQ(got, wanted) << "round " << round;
        if (!returned.empty()) next = returned.back().number + 1;

        {
            LogCapture log;
            TrackStore store;
            ASSERT_TRUE(store.open(path)) << "round " << round;
            EXPECT_TRUE(errorReports(log).empty()) << "round " << round;
        }
        const FileState file = readFile(path);
        ASSERT_EQ(file.integrity, "ok") << "round " << round;
        for (const Ack& each : returned) {
            auto row = file.rows.find(each.key);
            ASSERT_NE(row, file.rows.end()) << "round " << round << ": event " << each.number << " lost";
            ASSERT_EQ(row->second, valueOf(each.number)) << "round " << round;
        }
    }
    EXPECT_GT(returned.size(), static_cast<std::size_t>(kKills)) << "the children recorded next to nothing";
    fs::remove_all(dir);
}

} // namespace
