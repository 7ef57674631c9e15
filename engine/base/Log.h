// The engine's debug log. Every line goes to one sink: stderr by default, or a function
// that tests install to capture lines. Safe to call from any thread.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

struct LogLine {
    LogPriority priority;
    std::string tag;  // "engine" for log(), the caller's tag for androidLog()
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// printf-style debug line under the tag "engine".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The Android log call; writes to the same sink.
void androidLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void writeLog(LogPriority priority, const std::string& tag, const std::string& text);

// printf-style formatting into a std::string; never truncates.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

} // namespace engine

// The Android NDK spelling, for code written against it.
#define ANDROID_LOG_DEBUG 3
#define ANDROID_LOG_INFO 4
#define ANDROID_LOG_WARN 5
#define ANDROID_LOG_ERROR 6
int __android_log_print(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
