// libFuzzer entry: the key-value store's file.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzStore(data, size);
    return 0;
}
