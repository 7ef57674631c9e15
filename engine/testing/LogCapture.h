#pragma once
// Collects the engine's log lines (engine::log and the Android log calls alike) for the life of
// the object. Lines may arrive on any thread; every call is safe from any thread. The sink that
// was set before is put back on destruction, so captures nest (the innermost one hears).
//
//   engine::testing::LogCapture log;
//   parse(bad);
//   EXPECT_EQ(log.count("not a plist"), 1u);
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

class LogCapture {
public:
    // echo: also print each line to stderr as "[tag] text".
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;  // the lines' texts, in order
    size_t count() const;                    // every line so far
    size_t count(const std::string& part) const;  // lines whose text contains part
    bool contains(const std::string& part) const { return count(part) > 0; }
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    LogSink previous_;
};

} // namespace engine::testing
