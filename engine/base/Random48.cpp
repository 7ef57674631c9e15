#include "engine/base/Random48.h"

namespace engine {
namespace {

// X(n+1) = (a X(n) + c) mod 2^48, with the C library's constants.
constexpr uint64_t kMultiplier = 0x5deece66dull;
constexpr uint64_t kIncrement = 0xb;
constexpr uint64_t kMask = (1ull << 48) - 1;

} // namespace

void Random48::seed(long seed) {
    state_ = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330e;
}

uint32_t Random48::next31() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<uint32_t>(state_ >> 17);
}

} // namespace engine
