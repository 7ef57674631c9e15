// The SDK's one wall clock: what gettimeofday() would give, as seconds and microseconds.
// Every SDK reading of the time of day goes through it (the frame clock of the scheduler, the
// server-aligned clock, the restart watcher), so tests can set it, move it and make it fail.
#pragma once

#include <cstdint>

namespace quorbit {

struct WallTime {
    int64_t seconds = 0;      // since 1970-01-01 UTC; 64-bit, so it does not wrap in 2038
    int64_t microseconds = 0; // 0 to 999,999
};

class WallClock {
public:
    // Reads the clock; false when the read fails (then `out` is left as it was).
    static bool now(WallTime& out);
    // Whole seconds of now(); 0 when the read fails.
    static int64_t nowSeconds();

    // Test controls: freeze the clock at a time, move the frozen clock (negative moves it back),
    // make reads fail, and go back to the system clock (which also ends failing reads).
    static void set(int64_t seconds, int64_t microseconds = 0);
    static void advance(double seconds);
    static void setFailing(bool failing);
    static void useSystemClock();
};

} // namespace quorbit
