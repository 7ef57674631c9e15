// The device's sensors as the game switches them. The accelerometer state is recorded so tests
// (and the desktop program, which tilts with the arrow keys) can read it; samples are injected
// with queueAcceleration and reach acceleration listeners at the start of the next frame.
#pragma once

#include "engine/core/EventAcceleration.h"

namespace engine {

class Device {
public:
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    static void setAccelerometerInterval(double seconds);
    static double getAccelerometerInterval();
    // Dropped while the accelerometer is off, as a phone would not report them.
    static void queueAcceleration(const Acceleration& sample);
    static int getDPI() { return 320; }
    // Back to off, 1/60 s.
    static void reset();
};

} // namespace engine
