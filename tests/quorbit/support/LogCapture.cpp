#include "tests/quorbit/support/LogCapture.h"

#include <algorithm>

namespace quorbit::testing {

LogCapture::LogCapture() {
    _previous = AndroidLog::setSink([this](int priority, const std::string& tag, const std::string& text) {
        std::lock_guard<std::mutex> lock(_lock);
        _lines.push_back({priority, tag, text});
    });
}

LogCapture::~LogCapture() { AndroidLog::setSink(_previous); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_lock);
    return _lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const auto& line : lines())
        out.push_back(line.text);
    return out;
}

bool LogCapture::contains(const std::string& text) const {
    auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_lock);
    _lines.clear();
}

} // namespace quorbit::testing
