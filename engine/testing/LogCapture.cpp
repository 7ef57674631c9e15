#include "engine/testing/LogCapture.h"

#include <cstdio>

namespace engine::testing {

LogCapture::LogCapture(bool echo) {
    previous_ = setLogSink([this, echo](const LogLine& line) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        }
        if (echo) std::fprintf(stderr, "[%s] %s\n", line.tag.c_str(), line.text.c_str());
    });
}

LogCapture::~LogCapture() { setLogSink(previous_); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const LogLine& line : lines()) out.push_back(line.text);
    return out;
}

size_t LogCapture::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
}

size_t LogCapture::count(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const LogLine& line : lines_)
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

} // namespace engine::testing
