#include "quorbit/Managers/TrackStore.h"

#include <climits>
#include <cstdint>

#include <sqlite3.h>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Managers/Constants.h"

namespace quorbit {
namespace {

void report(const char* event, const char* reason) { Error::handleError(Error::DatabaseError, event, reason); }

// Prepares, runs to the end and finalises one statement; true only when every step succeeded.
bool runOnce(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return false;
    }
    const int stepped = sqlite3_step(statement);
    const int finalized = sqlite3_finalize(statement);
    return stepped == SQLITE_DONE && finalized == SQLITE_OK;
}

bool prepare(sqlite3* db, const std::string& sql, sqlite3_stmt*& statement) {
    statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && statement) return true;
    sqlite3_finalize(statement);
    statement = nullptr;
    return false;
}

// A row key as the int the event records carry; false for a key outside that range.
bool keyOf(sqlite3_int64 value, int& key) {
    if (value <= 0 || value > INT_MAX) return false;
    key = static_cast<int>(value);
    return true;
}

const std::string kCreate =
    "CREATE TABLE IF NOT EXISTS data(key INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, status INTEGER, value TEXT);";

} // namespace

TrackStore::~TrackStore() { close(); }

bool TrackStore::open(const std::string& path) {
    if (_db) return true;
    // "" would be SQLite's private temporary database and a relative name a file wherever the
    // process happens to stand: events recorded there are lost. Neither is a store.
    if (path.empty() || path[0] != '/') {
        report("Create", "Error");
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db); // a failed open still hands out a handle to close
        report("Create", "Error");
        return false;
    }
    _db = db;
    useWriteAheadLog();
    if (!runOnce(_db, kCreate)) {
        report("Create", "Error");
        close();
        return false;
    }
    if (!runOnce(_db, "update data set status = " + std::to_string(Failed) + ";")) {
        // The store still works; rows left at 0 are taken up by the next opening.
        report("Update", "Mark all unsended records to failed.");
    }
    if (!prepareAll()) {
        report("Prepare", "Error");
        close();
        return false;
    }
    return true;
}

void TrackStore::useWriteAheadLog() {
    // Each event stays its own commit, but a commit is an append to "trackers.db-wal" without a
    // sync: a killed process loses nothing that was committed, a power cut may take the commits
    // since the log was last synced (at each checkpoint). Where the log cannot be used (a file
    // system without shared memory, another connection in the way) the rollback journal stays,
    // with its full sync, since synchronous=NORMAL there could cost the file on a power cut.
    sqlite3_stmt* statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        wal = text && std::string(reinterpret_cast<const char*>(text)) == "wal";
    }
    sqlite3_finalize(statement);
    if (!wal) {
        Console::log("trackers.db keeps its rollback journal");
        return;
    }
    sqlite3_exec(_db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
}

void TrackStore::close() {
    finalizeAll();
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

bool TrackStore::prepareAll() {
    const std::string insert = "insert into data (type, value, status) values (?, ?, " + std::to_string(Sending) + ");";
    const std::string select = "select key, value from data where type = ? and status = " + std::to_string(Failed) +
                               " order by key limit " + std::to_string(kTrackingDatasPerSending) + ";";
    return prepare(_db, insert, _insert) && prepare(_db, select, _select) &&
           prepare(_db, "delete from data where key = ?;", _delete) &&
           prepare(_db, "select last_insert_rowid() as newKey from data limit 1;", _lastKey) &&
           prepare(_db, "update data set status = ? where key = ?;", _setStatus);
}

void TrackStore::finalizeAll() {
    for (sqlite3_stmt** statement : {&_insert, &_select, &_delete, &_lastKey, &_setStatus}) {
        sqlite3_finalize(*statement); // a no-op on null
        *statement = nullptr;
    }
}

bool TrackStore::insert(const std::string& value, int type, int& key) {
    if (!_insert || !_lastKey) {
        report("Insert", "Error");
        return false;
    }
    const bool inserted = sqlite3_bind_int(_insert, 1, type) == SQLITE_OK &&
                          sqlite3_bind_text(_insert, 2, value.data(), static_cast<int>(value.size()),
                                            SQLITE_TRANSIENT) == SQLITE_OK &&
                          sqlite3_step(_insert) == SQLITE_DONE;
    sqlite3_reset(_insert);
    if (!inserted) {
        // last_insert_rowid() would now name an earlier row: no key is handed out.
        report("Insert", "Error");
        return false;
    }
    const bool gotRow = sqlite3_step(_lastKey) == SQLITE_ROW;
    const bool gotKey = gotRow && keyOf(sqlite3_column_int64(_lastKey, 0), key);
    sqlite3_reset(_lastKey);
    if (!gotKey) {
        report("Get Last Insert", "Error");
        return false;
    }
    return true;
}

bool TrackStore::exec(const char* sql) { return _db && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool TrackStore::runInTransaction(sqlite3_stmt* statement, const std::vector<int>& keys, int status, bool bindStatus) {
    if (!statement) return false;
    if (keys.empty()) return true;
    if (!exec("begin transaction")) return false;
    for (int key : keys) {
        const bool bound = bindStatus ? sqlite3_bind_int(statement, 1, status) == SQLITE_OK &&
                                            sqlite3_bind_int(statement, 2, key) == SQLITE_OK
                                      : sqlite3_bind_int(statement, 1, key) == SQLITE_OK;
        const bool done = bound && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        if (!done) {
            exec("rollback transaction");
            return false;
        }
    }
    if (!exec("commit transaction")) {
        exec("rollback transaction");
        return false;
    }
    return true;
}

bool TrackStore::setStatus(const std::vector<int>& keys, int status) {
    if (runInTransaction(_setStatus, keys, status, true)) return true;
    report("Update", "Error");
    return false;
}

bool TrackStore::remove(const std::vector<int>& keys) {
    if (runInTransaction(_delete, keys, 0, false)) return true;
    report("Delete", "Error");
    return false;
}

bool TrackStore::select(int type, std::vector<int>& keys, std::vector<std::string>& values) {
    keys.clear();
    values.clear();
    if (!_select) {
        report("Select", "Error");
        return false;
    }
    bool ok = sqlite3_bind_int(_select, 1, type) == SQLITE_OK;
    if (ok) {
        int stepped = SQLITE_DONE;
        while ((stepped = sqlite3_step(_select)) == SQLITE_ROW) {
            int key = 0;
            if (!keyOf(sqlite3_column_int64(_select, 0), key)) continue;
            const unsigned char* text = sqlite3_column_text(_select, 1);
            const int size = sqlite3_column_bytes(_select, 1);
            keys.push_back(key);
            values.emplace_back(text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                                     : std::string());
        }
        ok = stepped == SQLITE_DONE;
    }
    sqlite3_reset(_select);
    if (!ok) report("Select", "Error");
    return ok;
}

} // namespace quorbit
