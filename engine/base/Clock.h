// The one wall clock of the process (what time() and gettimeofday() would give).
// Tests set it; otherwise it follows the system clock.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class Clock {
public:
    static Clock& instance();

    // Seconds since the epoch, 64-bit so it does not wrap in 2038.
    int64_t nowSeconds() const;
    int64_t nowMicroseconds() const;

    // Freezes the clock at a given time; advance() moves it.
    void set(int64_t seconds, int64_t microseconds = 0);
    void advance(double seconds);
    // Back to the system clock.
    void useSystemClock();
    bool isSet() const { return fixed_; }

private:
    std::atomic<bool> fixed_{false};
    std::atomic<int64_t> fixedMicros_{0};
};

} // namespace engine
