// The main loop's frame clock: measures the wall-clock time between two main-loop calls and
// hands it to the scheduler. The first call after load, and the first after a resume, measure 0,
// so time spent in the background never reaches the timers; a clock set back measures 0 too.
#pragma once

namespace quorbit {

class FrameClock {
public:
    // One main-loop iteration: measure(), then Schedule::update with the delta.
    static void tick();
    // Reads the wall clock and returns the delta since the previous reading (also kept for
    // getDelta). A failed read gives 0 and keeps the previous reading.
    static float measure();
    static float getDelta();

    // The next measurement gives 0. Any thread (the resume native).
    static void markResume();

    // Forgets the previous reading, as at load. For tests.
    static void reset();
};

} // namespace quorbit
