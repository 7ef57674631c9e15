#include "tests/quorbit/support/TrackerFile.h"

#include <sqlite3.h>

#include "quorbit/Base/Defines/TracedItemClickSingle.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"

namespace quorbit::testing {
namespace {

struct Connection {
    explicit Connection(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~Connection() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

template <class Event> std::string valueOf(const std::string& target, Mode mode) {
    Event event;
    event.setMode(mode);
    event.setDeviceId("device-1");
    event.setDeviceType(DeviceTypeAndroid);
    event.setPackage("com.taldo.host");
    event.setCountry("us");
    event.setTargetPackage(target);
    event.setTime(1700000000.0);
    event.setPlatform(PlatformGooglePlay);
    return event.serialize();
}

} // namespace

std::vector<TrackerRow> TrackerFile::rows() const {
    std::vector<TrackerRow> out;
    Connection c(_path);
    if (!c.db) return out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(c.db, "select key, type, status, value from data order by key;", -1, &s, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(s);
        return out;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 3);
        out.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2),
                       text ? reinterpret_cast<const char*>(text) : ""});
    }
    sqlite3_finalize(s);
    return out;
}

std::size_t TrackerFile::count(int type, int status) const {
    std::size_t n = 0;
    for (const auto& row : rows())
        n += row.type == type && row.status == status;
    return n;
}

bool TrackerFile::exec(const std::string& sql) const {
    Connection c(_path);
    return c.db && sqlite3_exec(c.db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void TrackerFile::seed(int type, int status, const std::vector<std::string>& values) const {
    Connection c(_path);
    if (!c.db) return;
    sqlite3_exec(c.db,
                 "CREATE TABLE IF NOT EXISTS data(key INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, status "
                 "INTEGER, value TEXT); begin;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.db, "insert into data (type, value, status) values (?, ?, ?);", -1, &s, nullptr);
    for (const auto& value : values) {
        sqlite3_bind_int(s, 1, type);
        sqlite3_bind_text(s, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 3, status);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(c.db, "commit;", nullptr, nullptr, nullptr);
}

std::string TrackerFile::showValue(const std::string& target) {
    return valueOf<TracedItemShowSingle>(target, ModeStickee);
}

std::string TrackerFile::clickValue(const std::string& target) {
    return valueOf<TracedItemClickSingle>(target, ModeStickee);
}

} // namespace quorbit::testing
