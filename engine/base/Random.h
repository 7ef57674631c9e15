// The one random source of the process. Every random draw of the engine and the game goes
// through it, so tests can seed it or script the exact values it returns. As in the C
// library, the 48-bit family (lrand48, seeded by srand48) keeps a state of its own: seeding
// it leaves rand(), arc4random() and the engine helpers where they were, and the reverse.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>

#include "engine/base/Random48.h"

namespace engine {

class Random {
public:
    static Random& instance();

    // Seeds both states (the 48-bit one as srand48 would with the low 32 bits) and drops
    // what was scripted.
    void seed(uint64_t seed);
    // The next raw draws of either state come from this list, in order, before a generator
    // is used again.
    void script(std::initializer_list<uint32_t> values);

    // The 48-bit family: srand48 seeds only its state (a script stays); lrand48 draws from it.
    void seed48(long seed);
    uint32_t next48();

    // Uniform 31-bit value, as the C library's rand() gives.
    uint32_t next31();
    // Uniform 32-bit value, as arc4random() gives.
    uint32_t next32();
    // Uniform integer in [min, max] (inclusive); max < min gives min.
    int nextInt(int min, int max);
    // Uniform float in [0, 1).
    float nextFloat01();
    // Uniform float in [min, max).
    float nextFloat(float min, float max);

private:
    uint32_t draw();
    // The next scripted value, if any (the caller holds the lock).
    bool takeScripted(uint32_t& value);
    std::mutex mutex_;
    std::mt19937 generator_{5489u};
    Random48 generator48_;
    std::deque<uint32_t> scripted_;
};

// C-library and engine spellings the game calls; all go through Random::instance().
int random_rand();             // 0..RAND_MAX like rand()
long random_lrand48();         // 0..2^31-1 like lrand48(), from the 48-bit state
void random_srand48(long seed);  // seeds the 48-bit state only
uint32_t random_arc4random();
// Engine helpers: integer in [min, max], float in [min, max), float in [0, 1).
int random(int min, int max);
float random(float min, float max);
float rand_0_1();
// -1..1
float rand_minus1_1();

} // namespace engine
