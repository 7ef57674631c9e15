// SIGTERM and SIGINT as a request to stop: the handler only notes the signal, and the frame
// loops (window and headless) end at the end of the frame they are in, so the program can
// flush the store, say so and exit with 128 + the signal, as a shell expects. SDL's own handlers
// (which would turn the signal into a window close, exit status 0) are switched off.
#pragma once

#include <string>

namespace host {

class StopSignals {
public:
    // Before SDL starts.
    static void install();
    // Once the game runs: a timer of the director's scheduler ends the game in the frame in
    // which a signal is noticed (the frame's work done, nothing more drawn), so both frame
    // loops stop as they do when the game ends by itself.
    static void endGameWhenReceived();
    // 0 while no stop was asked for, else the signal.
    static int received();
    // "SIGTERM", "SIGINT".
    static std::string name(int signal);
    // For tests: forget a signal received.
    static void clear();
};

} // namespace host
