// The engine's internal checks. Unlike assert(), a check stays on in every build: a failed one
// writes an Error line under the tag "engine" ("engine check failed: <what> (<condition>) at
// <file>:<line>"), tells the installed handler, and evaluates to false so the caller can back out
// safely instead of going on with a broken state. Tests install a handler (or read the log) to
// see that a check fired; the test kit fails a test during which one fired unexpectedly. Safe to call from any thread; the handler runs on the failing thread.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct CheckFailure {
    const char* condition;
    const char* what;
    const char* file;
    int line;
};

using CheckHandler = std::function<void(const CheckFailure&)>;

// Replaces the handler (an empty function: log only); returns the previous one.
CheckHandler setCheckHandler(CheckHandler handler);
// The test kit's own listener, told of every failure before the handler, whatever handler a
// test installs; returns the previous one.
CheckHandler setCheckWatcher(CheckHandler watcher);
// Failed checks since the program started.
uint64_t checkFailureCount();
// Logs the failure, tells the handler, returns false.
bool reportCheckFailure(const char* condition, const char* what, const char* file, int line);

} // namespace engine

// True when `condition` holds; otherwise reports and gives false:
//     if (!ENGINE_CHECK(count > 0, "release on a dead object")) return;
#define ENGINE_CHECK(condition, what) \
    (static_cast<bool>(condition) ? true : ::engine::reportCheckFailure(#condition, what, __FILE__, __LINE__))
