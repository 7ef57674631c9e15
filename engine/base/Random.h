// The one random source of the process. Every random draw of the engine and the game goes
// through it, so tests can seed it or script the exact values it returns.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>

namespace engine {

class Random {
public:
    static Random& instance();

    void seed(uint64_t seed);
    // The next raw draws come from this list, in order, before the generator is used again.
    void script(std::initializer_list<uint32_t> values);

    // Uniform 31-bit value, as the C library's rand() and lrand48() give.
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
    std::mutex mutex_;
    std::mt19937 generator_{5489u};
    std::deque<uint32_t> scripted_;
};

// C-library and engine spellings the game calls; all go through Random::instance().
int random_rand();             // 0..RAND_MAX like rand()
long random_lrand48();         // 0..2^31-1 like lrand48()
void random_srand48(long seed);
uint32_t random_arc4random();
// Engine helpers: integer in [min, max], float in [min, max), float in [0, 1).
int random(int min, int max);
float random(float min, float max);
float rand_0_1();
// -1..1
float rand_minus1_1();

} // namespace engine
