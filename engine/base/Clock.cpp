#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

int64_t Clock::nowMicroseconds() const {
    if (fixed_) return fixedMicros_;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

int64_t Clock::nowSeconds() const {
    int64_t micros = nowMicroseconds();
    return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
}

void Clock::set(int64_t seconds, int64_t microseconds) {
    fixed_ = true;
    fixedMicros_ = seconds * 1000000 + microseconds;
}

void Clock::advance(double seconds) {
    if (!fixed_) set(nowSeconds(), nowMicroseconds() % 1000000);
    fixedMicros_ += static_cast<int64_t>(std::llround(seconds * 1e6));
}

void Clock::useSystemClock() { fixed_ = false; }

} // namespace engine
