// libFuzzer entry: encoded pictures through the decoding wrapper.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzImage(data, size);
    return 0;
}
