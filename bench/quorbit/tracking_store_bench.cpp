// The tracking store. (1) 10,000 show events recorded (stored and sent at once; the loopback
// server refuses them, so every row waits) and then uploaded in batches of ten (the server now
// accepts): events_per_second of each phase and the size of "trackers.db" after each. (2) Rows
// inserted the way the store writes an event (its own transaction each, then the new key read)
// beside plain SQLite inserts of the same rows in one transaction: read insert_time_ratio.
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
constexpr int kInserts = 1000;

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

void BM_TrackManager10000ShowsRecordedThenUploaded(benchmark::State& state) {
    Sdk& sdk = Sdk::get();
    quorbit::TrackManager* track = quorbit::TrackManager::getInstance();
    double recordSeconds = 0, uploadSeconds = 0;
    double recordedBytes = 0, uploadedBytes = 0;
    for (auto _ : state) {
        track->resetForTesting();
        fs::remove(sdk.db());
        sdk.accept = false;
        const auto recordStart = Clock::now();
        for (int i = 0; i < kEvents; ++i)
            track->trackShow(showEvent(i));
        if (!pump([&] { return rowsWithStatus(sdk.db(), 1) == kEvents; })) {
            state.SkipWithError("the refused events did not all wait");
            break;
        }
        recordSeconds += secondsSince(recordStart);
        recordedBytes = static_cast<double>(fs::file_size(sdk.db()));

        sdk.accept = true;
        const auto uploadStart = Clock::now();
        track->doAutoUpload();
        if (!pump([&] { return !track->isUploading(); }) || rowsWithStatus(sdk.db(), 1) != 0) {
            state.SkipWithError("the upload did not empty the store");
            break;
        }
        uploadSeconds += secondsSince(uploadStart);
        uploadedBytes = static_cast<double>(fs::file_size(sdk.db()));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["record_events_per_second"] = kEvents * runs / recordSeconds;
    state.counters["upload_events_per_second"] = kEvents * runs / uploadSeconds;
    state.counters["store_bytes_after_recording"] = recordedBytes;
    state.counters["store_bytes_after_upload"] = uploadedBytes;
}
BENCHMARK(BM_TrackManager10000ShowsRecordedThenUploaded)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StoreInsertsBesidePlainSqliteInOneTransaction(benchmark::State& state) {
    const fs::path dir = Sdk::get().dir;
    const std::string value = showEvent(1).serialize();
    double storeSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const fs::path storeFile = dir / "store_inserts.db";
        const fs::path plainFile = dir / "plain_inserts.db";
        fs::remove(storeFile);
        fs::remove(plainFile);

        quorbit::TrackStore store;
        store.open(storeFile.string());
        auto start = Clock::now();
        for (int i = 0; i < kInserts; ++i) {
            int key = 0;
            store.insert(value, 0, key);
        }
        storeSeconds += secondsSince(start);

        sqlite3* db = nullptr;
        sqlite3_open(plainFile.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS data(key INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER, status "
                     "INTEGER, value TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into data (type, value, status) values (?, ?, 0);", -1, &insert, nullptr);
        start = Clock::now();
        sqlite3_exec(db, "begin transaction", nullptr, nullptr, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            sqlite3_bind_int(insert, 1, 0);
            sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr);
        plainSeconds += secondsSince(start);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["store_inserts_per_second"] = kInserts * runs / storeSeconds;
    state.counters["plain_inserts_per_second"] = kInserts * runs / plainSeconds;
    state.counters["insert_time_ratio"] = storeSeconds / plainSeconds;
}
BENCHMARK(BM_StoreInsertsBesidePlainSqliteInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
