#include "quorbit/Managers/FrameClock.h"

#include <atomic>

#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/Schedule.h"

namespace quorbit {
namespace {

// Touched only by the main loop, except the resume mark.
bool gHavePrevious = false;
WallTime gPrevious;
float gDelta = 0.0f;
std::atomic<bool> gResumeMark{false};

} // namespace

float FrameClock::measure() {
    WallTime now;
    if (!WallClock::now(now)) {
        gDelta = 0.0f;
        return gDelta;
    }
    if (gResumeMark.exchange(false) || !gHavePrevious) {
        gDelta = 0.0f;
    } else {
        float delta = static_cast<float>(now.seconds - gPrevious.seconds) +
                      static_cast<float>(now.microseconds - gPrevious.microseconds) / 1000000.0f;
        gDelta = delta < 0.0f ? 0.0f : delta;
    }
    gPrevious = now;
    gHavePrevious = true;
    return gDelta;
}

void FrameClock::tick() { Schedule::getInstance()->update(measure()); }

float FrameClock::getDelta() { return gDelta; }

void FrameClock::markResume() { gResumeMark = true; }

void FrameClock::reset() {
    gHavePrevious = false;
    gPrevious = WallTime{};
    gDelta = 0.0f;
    gResumeMark = false;
}

} // namespace quorbit
