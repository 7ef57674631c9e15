#include "tests/quorbit/support/MainLoop.h"

#include <chrono>
#include <thread>

#include "quorbit/Managers/Schedule.h"

namespace quorbit::testing {

bool runMainLoopUntil(const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        Schedule::getInstance()->update(0.0f);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

} // namespace quorbit::testing
