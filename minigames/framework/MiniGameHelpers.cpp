/*
 * Draws bounded random integers and doubles lengths.
 */
#include "minigames/framework/MiniGameHelpers.h"

#include <cstdint>
#include <utility>

#include "engine/base/Random.h"

int createRandomInt(int a, int b) {
    if (b < a) std::swap(a, b);
    if (b < 0) return a;
    const int low = a < 0 ? 0 : a;
    // Widened, so [0, INT_MAX] has its 2^31 values without overflow.
    const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(low) + 1;
    // For (5, 3) the swapped ends give a span of 3, so the remainder 0 to 2 becomes 3 to 5.
    return low + static_cast<int>(engine::random_arc4random() % span);
}

float dynamicValue(float x) { return x + x; }
