// libFuzzer entry: XML property lists.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzPlist(data, size);
    return 0;
}
