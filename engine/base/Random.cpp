#include "engine/base/Random.h"

namespace engine {

Random& Random::instance() {
    static Random random;
    return random;
}

void Random::seed(uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    generator_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    generator48_.seed(static_cast<long>(seed));
    scripted_.clear();
}

void Random::seed48(long seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    generator48_.seed(seed);
}

uint32_t Random::next48() {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t value;
    if (takeScripted(value)) return value & 0x7fffffffu;
    return generator48_.next31();
}

void Random::script(std::initializer_list<uint32_t> values) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

bool Random::takeScripted(uint32_t& value) {
    if (scripted_.empty()) return false;
    value = scripted_.front();
    scripted_.pop_front();
    return true;
}

uint32_t Random::draw() {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t value;
    if (takeScripted(value)) return value;
    return static_cast<uint32_t>(generator_());
}

uint32_t Random::next31() { return draw() & 0x7fffffffu; }
uint32_t Random::next32() { return draw(); }

int Random::nextInt(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(draw() % span));
}

float Random::nextFloat01() {
    // 24 random bits give every float in [0, 1) a fair share and never reach 1.
    return static_cast<float>(draw() >> 8) / 16777216.0f;
}

float Random::nextFloat(float min, float max) { return min + (max - min) * nextFloat01(); }

int random_rand() { return static_cast<int>(Random::instance().next31()); }
long random_lrand48() { return static_cast<long>(Random::instance().next48()); }
void random_srand48(long seed) { Random::instance().seed48(seed); }
uint32_t random_arc4random() { return Random::instance().next32(); }
int random(int min, int max) { return Random::instance().nextInt(min, max); }
float random(float min, float max) { return Random::instance().nextFloat(min, max); }
float rand_0_1() { return Random::instance().nextFloat01(); }
float rand_minus1_1() { return Random::instance().nextFloat(-1.f, 1.f); }

} // namespace engine
