#include "quorbit/Base/WallClock.h"

#include <atomic>
#include <cmath>
#include <sys/time.h>

namespace quorbit {
namespace {

std::atomic<bool> gFixed{false};
std::atomic<bool> gFailing{false};
std::atomic<int64_t> gFixedMicros{0};

int64_t systemMicros(bool& ok) {
    timeval tv{};
    ok = gettimeofday(&tv, nullptr) == 0;
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

bool WallClock::now(WallTime& out) {
    if (gFailing) return false;
    int64_t micros = 0;
    if (gFixed) {
        micros = gFixedMicros;
    } else {
        bool ok = false;
        micros = systemMicros(ok);
        if (!ok) return false;
    }
    out.seconds = floorDiv(micros, 1000000);
    out.microseconds = micros - out.seconds * 1000000;
    return true;
}

int64_t WallClock::nowSeconds() {
    WallTime t;
    return now(t) ? t.seconds : 0;
}

void WallClock::set(int64_t seconds, int64_t microseconds) {
    gFixedMicros = seconds * 1000000 + microseconds;
    gFixed = true;
}

void WallClock::advance(double seconds) {
    if (!gFixed) {
        bool ok = false;
        gFixedMicros = systemMicros(ok);
        gFixed = true;
    }
    gFixedMicros += static_cast<int64_t>(std::llround(seconds * 1e6));
}

void WallClock::setFailing(bool failing) { gFailing = failing; }

void WallClock::useSystemClock() {
    gFixed = false;
    gFailing = false;
}

} // namespace quorbit
