// The SQLite table of tracked events ("trackers.db"): one row per show or click, its JSON text
// and whether it is being sent (0) or waits for the next upload (1). Every call reports its own
// failures (domain DatabaseError) and answers whether it did all it was asked; each SQLite
// result is checked on its own.
//
// Opening sets every row to 1, so rows whose answer never came in an earlier run are sent again.
// A failed opening leaves the store closed and the next call tries again.
//
// The file is kept in write-ahead-log mode with synchronous=NORMAL, and every event is a commit
// of its own: once insert returns, a killed process keeps the row; a power cut can still take
// the commits since the last checkpoint, never the file's consistency.
//
// Not locked: TrackManager serialises every call.
#pragma once

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quorbit {

class TrackStore {
public:
    enum Status : int { Sending = 0, Failed = 1 };

    TrackStore() = default;
    ~TrackStore();
    TrackStore(const TrackStore&) = delete;
    TrackStore& operator=(const TrackStore&) = delete;

    // Opens the file unless already open; true when open. Only an absolute path is a store: ""
    // (SQLite's private temporary database) and relative names are failed openings.
    bool open(const std::string& path);
    bool isOpen() const { return _db != nullptr; }
    // Finalises the statements and closes the connection; the next open starts afresh.
    void close();

    // Inserts a row with status 0; true and its key only when the row was stored and its key read.
    bool insert(const std::string& value, int type, int& key);
    // One transaction each; rolled back and false at the first failing row.
    bool setStatus(const std::vector<int>& keys, int status);
    bool remove(const std::vector<int>& keys);
    // The oldest rows of a type with status 1, at most kTrackingDatasPerSending; false when the
    // read did not end cleanly (what was read before the failure is still handed back).
    bool select(int type, std::vector<int>& keys, std::vector<std::string>& values);

private:
    void useWriteAheadLog();
    bool prepareAll();
    void finalizeAll();
    bool runInTransaction(sqlite3_stmt* statement, const std::vector<int>& keys, int status, bool bindStatus);
    bool exec(const char* sql);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _lastKey = nullptr;
    sqlite3_stmt* _setStatus = nullptr;
};

} // namespace quorbit
