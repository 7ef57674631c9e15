// Drives the SDK's main thread from a test: updates the scheduler (delta 0, so no timer moves)
// until a condition holds or a bounded number of rounds has passed.
#pragma once

#include <functional>

namespace quorbit::testing {

// True when `done` became true; gives up after about `rounds` x 10 ms.
bool runMainLoopUntil(const std::function<bool()>& done, int rounds = 1000);

} // namespace quorbit::testing
