// The tracking store. (1) 10,000 show events recorded (stored and sent at once; the loopback
// server refuses them, so every row waits) and then uploaded in batches of ten (the server now
// accepts): events_per_second of each phase, the connections the server accepted per 1,000
// events, and the size of "trackers.db" after each; beside plain SQLite writing each row with the
// same two commits (the insert, then the status update), as record_to_plain_rate_ratio. (2) Rows
// inserted the way the store writes an event (its own commit each, then the new key read) beside
// plain SQLite doing the same with the same settings, and beside plain SQLite in one
// transaction: read store_to_plain_rate_ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "quorbit/Base/Defines/TracedItemShowSingle.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Managers/TrackManager.h"
#include "quorbit/Managers/TrackStore.h"
#include "quorbit/Platform/AndroidLog.h"
#include "quorbit/Platform/jni/JniBridge.h"
#include "tests/support/http_server/HttpServer.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaVm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEvents = 10000;
constexpr int kInserts = 10000;

// The SDK set up as on a device: the VM hands it a writable directory; the promotion server runs
// on 127.0.0.1 and accepts shows only when told to.
struct Sdk {
    testkit::HttpServer server;
    std::atomic<bool> accept{false};
    fs::path dir;

    Sdk() {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        quorbit::JniBridge::setJavaVM(vm.vm());
        jobject context = vm.newContext();
        quorbit::JniBridge::setClassLoaderFrom(context);
        vm.env()->DeleteGlobalRef(context);
        dir = fs::temp_directory_path() / ("quorbit_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        testkit::JavaCallLog::setStringResult("QBHelper", "getWritablePath", dir.string());
        server.onRequest("POST", "/app/show", [this](const testkit::HttpRequestRecord&) {
            return accept ? testkit::HttpReply::text(200, "{}") : testkit::HttpReply::text(503, "");
        });
        quorbit::setQuorbitBaseURLForTesting(server.baseUrl() + "/");
        // 10,000 request and error lines would only measure the terminal.
        quorbit::AndroidLog::setSink([](int, const std::string&, const std::string&) {});
    }
    static Sdk& get() {
        static Sdk* sdk = new Sdk;
        return *sdk;
    }
    fs::path db() const { return dir / "trackers.db"; }
    // The file and its write-ahead log.
    double storeBytes() const {
        std::error_code ignored;
        const auto wal = fs::file_size(dir / "trackers.db-wal", ignored);
        return static_cast<double>(fs::file_size(db())) + (ignored ? 0.0 : static_cast<double>(wal));
    }
};

long long rowsWithStatus(const fs::path& db, int status) {
    sqlite3* c = nullptr;
    long long n = -1;
    if (sqlite3_open(db.c_str(), &c) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const std::string sql = "select count(*) from data where status = " + std::to_string(status) + ";";
        if (sqlite3_prepare_v2(c, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(c);
    return n;
}

// Plays the SDK main thread until `done` holds; false after about a minute.
template <class Done> bool pump(Done done) {
    for (int i = 0; i < 600000; ++i) {
        quorbit::Schedule::getInstance()->update(0.0f);
        if (i % 200 == 0 && done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
}

quorbit::TracedItemShowSingle showEvent(int i) {
    quorbit::TracedItemShowSingle show;
    show.setMode(quorbit::ModeStickee);
    show.setDeviceId("bench-device");
    show.setDeviceType(quorbit::DeviceTypeAndroid);
    show.setPackage("com.taldo.host");
    show.setTargetPackage("com.taldo.promoted" + std::to_string(i % 7));
    show.setCountry("us");
    show.setTime(1700000000.0 + i);
    show.setMethod(30.0f);
    show.setPlatform(quorbit::PlatformGooglePlay);
    return show;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// How plain SQLite writes the rows: all in one transaction, a commit per row (as the store's
// insert), or two commits per row (the insert, then the status update once the answer came, as a
// recorded event costs).
enum class PlainWrite { OneTransaction, CommitPerRow, TwoCommitsPerRow };

// Plain SQLite writing the store's rows into the store's table: a prepared insert, the key read
// after each row, the same write-ahead log and sync setting as the store. Answers the seconds the
// writes took.
double plainInserts(const fs::path& file, const std::string& value, int count, PlainWrite write) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS data(key INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, status "
                 "INTEGER, value TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* setStatus = nullptr;
    sqlite3_prepare_v2(db, "insert into data (type, value, status) values (?, ?, 0);", -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "update data set status = ? where key = ?;", -1, &setStatus, nullptr);
    const auto start = Clock::now();
    if (write == PlainWrite::OneTransaction) sqlite3_exec(db, "begin transaction", nullptr, nullptr, nullptr);
    sqlite3_int64 keys = 0;
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(insert, 1, 0);
        sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        const sqlite3_int64 key = sqlite3_last_insert_rowid(db);
        keys += key;
        if (write == PlainWrite::TwoCommitsPerRow) {
            sqlite3_bind_int(setStatus, 1, 1);
            sqlite3_bind_int64(setStatus, 2, key);
            sqlite3_step(setStatus);
            sqlite3_reset(setStatus);
        }
    }
    if (write == PlainWrite::OneTransaction) sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr);
    const double seconds = secondsSince(start);
    benchmark::DoNotOptimize(keys);
    sqlite3_finalize(setStatus);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seconds;
}

void removeDatabase(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(file.string() + suffix);
}

void BM_TrackManager10000ShowsRecordedThenUploaded(benchmark::State& state) {
    Sdk& sdk = Sdk::get();
    quorbit::TrackManager* track = quorbit::TrackManager::getInstance();
    const fs::path plainFile = sdk.dir / "plain_two_commits.db";
    const std::string value = showEvent(1).serialize();
    double recordSeconds = 0, uploadSeconds = 0, callSeconds = 0, plainSeconds = 0;
    double recordedBytes = 0, uploadedBytes = 0;
    std::size_t recordConnections = 0, uploadConnections = 0;
    for (auto _ : state) {
        track->resetForTesting();
        removeDatabase(sdk.db());
        removeDatabase(plainFile);
        // Plain SQLite before and after, so neither side always meets a cold or a warm disk cache.
        plainSeconds += plainInserts(plainFile, value, kEvents / 2, PlainWrite::TwoCommitsPerRow);
        sdk.accept = false;
        const std::size_t acceptedBefore = sdk.server.connectionsAccepted();
        const auto recordStart = Clock::now();
        for (int i = 0; i < kEvents; ++i)
            track->trackShow(showEvent(i));
        callSeconds += secondsSince(recordStart); // what the reporting thread waited
        if (!pump([&] { return rowsWithStatus(sdk.db(), 1) == kEvents; })) {
            state.SkipWithError("the refused events did not all wait");
            break;
        }
        recordSeconds += secondsSince(recordStart);
        recordedBytes = sdk.storeBytes();
        const std::size_t acceptedRecording = sdk.server.connectionsAccepted();
        recordConnections += acceptedRecording - acceptedBefore;
        plainSeconds += plainInserts(plainFile, value, kEvents - kEvents / 2, PlainWrite::TwoCommitsPerRow);

        sdk.accept = true;
        const auto uploadStart = Clock::now();
        track->doAutoUpload();
        if (!pump([&] { return !track->isUploading(); }) || rowsWithStatus(sdk.db(), 1) != 0) {
            state.SkipWithError("the upload did not empty the store");
            break;
        }
        uploadSeconds += secondsSince(uploadStart);
        uploadedBytes = sdk.storeBytes();
        uploadConnections += sdk.server.connectionsAccepted() - acceptedRecording;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["record_events_per_second"] = kEvents * runs / recordSeconds;
    state.counters["plain_two_commit_rows_per_second"] = kEvents * runs / plainSeconds;
    state.counters["record_to_plain_rate_ratio"] = plainSeconds / recordSeconds;
    state.counters["connections_per_1000_recorded_events"] = 1000.0 * recordConnections / (kEvents * runs);
    state.counters["connections_per_1000_uploaded_events"] = 1000.0 * uploadConnections / (kEvents * runs);
    state.counters["track_call_microseconds"] = 1e6 * callSeconds / (kEvents * runs);
    state.counters["upload_events_per_second"] = kEvents * runs / uploadSeconds;
    state.counters["store_bytes_after_recording"] = recordedBytes;
    state.counters["store_bytes_after_upload"] = uploadedBytes;
}
BENCHMARK(BM_TrackManager10000ShowsRecordedThenUploaded)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The store's inserts (each its own commit, then the key read) against plain SQLite doing the same
// with the same settings: store_to_plain_rate_ratio should stay at 0.8 or more. Plain SQLite with
// every row in one transaction is there for context: what a commit per event costs.
void BM_StoreInsertsBesidePlainSqlite(benchmark::State& state) {
    const fs::path dir = Sdk::get().dir;
    const std::string value = showEvent(1).serialize();
    double storeSeconds = 0, perRowSeconds = 0, oneTransactionSeconds = 0;
    for (auto _ : state) {
        const fs::path storeFile = dir / "store_inserts.db";
        const fs::path perRowFile = dir / "plain_per_row.db";
        const fs::path oneTransactionFile = dir / "plain_one_transaction.db";
        for (const fs::path& file : {storeFile, perRowFile, oneTransactionFile})
            removeDatabase(file);

        // Plain first and last, so neither side always meets a cold or a warm disk cache.
        const double plainBefore = plainInserts(perRowFile, value, kInserts / 2, PlainWrite::CommitPerRow);
        quorbit::TrackStore store;
        if (!store.open(storeFile.string())) {
            state.SkipWithError("the store did not open");
            break;
        }
        const auto start = Clock::now();
        for (int i = 0; i < kInserts; ++i) {
            int key = 0;
            if (!store.insert(value, 0, key)) {
                state.SkipWithError("an insert failed");
                break;
            }
        }
        storeSeconds += secondsSince(start);
        store.close();
        perRowSeconds +=
            plainBefore + plainInserts(perRowFile, value, kInserts - kInserts / 2, PlainWrite::CommitPerRow);
        oneTransactionSeconds += plainInserts(oneTransactionFile, value, kInserts, PlainWrite::OneTransaction);
    }
    const double inserts = kInserts * static_cast<double>(state.iterations());
    state.counters["store_inserts_per_second"] = inserts / storeSeconds;
    state.counters["plain_per_row_commit_inserts_per_second"] = inserts / perRowSeconds;
    state.counters["plain_one_transaction_inserts_per_second"] = inserts / oneTransactionSeconds;
    state.counters["store_to_plain_rate_ratio"] = perRowSeconds / storeSeconds;
}
BENCHMARK(BM_StoreInsertsBesidePlainSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
