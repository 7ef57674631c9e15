// The SDK's one way to the Android log. On Android every line goes to __android_log_print; on
// this machine it goes to a sink that tests replace to read the lines (stderr by default).
// Kept apart from the game's log so that the SDK links nothing of the engine.
#pragma once

#include <functional>
#include <string>

namespace quorbit {

class AndroidLog {
public:
    enum Priority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

    using Sink = std::function<void(int priority, const std::string& tag, const std::string& text)>;

    // Writes one line as given (no newline is added). Safe from any thread.
    static void write(int priority, const char* tag, const char* text);

    // Replaces the sink and returns the previous one; an empty sink restores stderr. The sink
    // runs while the caller's own locks are held, so it must not log.
    static Sink setSink(Sink sink);
};

} // namespace quorbit
