// Collects the SDK's Android-log lines for the life of the object.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "quorbit/Platform/AndroidLog.h"

namespace quorbit::testing {

struct LogLine {
    int priority;
    std::string tag;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // The texts, in order.
    std::vector<std::string> texts() const;
    bool contains(const std::string& text) const;
    void clear();

private:
    mutable std::mutex _lock;
    std::vector<LogLine> _lines;
    AndroidLog::Sink _previous;
};

} // namespace quorbit::testing
