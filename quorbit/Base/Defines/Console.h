// The SDK's debug log: printf-style lines to the Android log, debug priority, tag "QuorbitShow".
// Lines are serialised by one lock, so nothing called while a line is formatted may log.
#pragma once

namespace quorbit {

class Console {
public:
    // Formats and writes one line, cut at 16,380 bytes, followed by a newline.
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static constexpr const char* kTag = "QuorbitShow";
};

} // namespace quorbit
