// Coin arithmetic that cannot wrap: a sum beyond the 32-bit range stops at its edge, so a large
// balance never turns into a negative one.
#pragma once

#include <cstdint>
#include <limits>

inline int addCoinsSaturated(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
