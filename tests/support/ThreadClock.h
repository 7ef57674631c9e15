// The calling thread's CPU time in seconds, for benchmarks that time their own work and not the
// waits of a loaded machine.
#pragma once

#include <ctime>

namespace testkit {

inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace testkit
