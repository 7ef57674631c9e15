// The C library's 48-bit generator (the drand48 family) as a value: the same sequence
// srand48 and lrand48 give, from a state the holder owns. The process's own lrand48 state
// lives in Random; a caller that must not disturb it (or be disturbed by it) keeps one of these.
#pragma once

#include <cstdint>

namespace engine {

class Random48 {
public:
    // As srand48(seed): the high 32 bits of the state from the low 32 bits of `seed`.
    void seed(long seed);
    // As lrand48(): the next non-negative 31-bit value.
    uint32_t next31();

private:
    uint64_t state_ = 0x1234abcd330eull;  // the C library's state before any srand48
};

} // namespace engine
