#include "engine/testing/EngineCheckWatch.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Check.h"

namespace engine::testing {
namespace {

// What fired during the running test. Checks may fail on any thread.
struct Watch {
    std::mutex mutex;
    bool inTest = false;
    size_t expectedFrom = SIZE_MAX;  // index of the first check the test expects
    std::vector<std::string> fired;
};

Watch& watch() {
    static Watch w;
    return w;
}

class CheckListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Watch& w = watch();
        std::lock_guard<std::mutex> lock(w.mutex);
        w.inTest = true;
        w.expectedFrom = SIZE_MAX;
        w.fired.clear();
    }

    // Runs before the result printer's end of the test (GoogleTest ends listeners in reverse
    // order), so the failure counts for this test.
    void OnTestEnd(const ::testing::TestInfo&) override {
        Watch& w = watch();
        std::string unexpected;
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            w.inTest = false;
            const size_t end = std::min(w.expectedFrom, w.fired.size());
            for (size_t i = 0; i < end; ++i) unexpected += "\n  " + w.fired[i];
        }
        if (!unexpected.empty())
            ADD_FAILURE() << "engine checks fired that the test does not expect "
                             "(engine::testing::ExpectEngineCheck):" << unexpected;
    }
};

void record(const CheckFailure& f) {
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (!w.inTest) return;
    w.fired.push_back(std::string(f.what ? f.what : "") + " (" + (f.condition ? f.condition : "") + ") at " +
                      (f.file ? f.file : "?") + ":" + std::to_string(f.line));
}

} // namespace

void watchEngineChecks() {
    static std::once_flag once;
    std::call_once(once, [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new CheckListener);
        setCheckWatcher(record);
    });
}

ExpectEngineCheck::ExpectEngineCheck() {
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    before_ = w.fired.size();
    w.expectedFrom = std::min(w.expectedFrom, before_);
}

size_t ExpectEngineCheck::fired() const {
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.fired.size() - before_;
}

} // namespace engine::testing
