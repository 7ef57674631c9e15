// Collects the engine's log lines for the length of a scope.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const engine::LogLine& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line.text);
        });
    }
    ~LogCapture() { engine::setLogSink(previous_); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    size_t count() const { return lines().size(); }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};
