// libFuzzer entry: particle-designer descriptions.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzParticle(data, size);
    return 0;
}
