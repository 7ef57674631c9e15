// libFuzzer entry: zlib and gzip streams.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzInflate(data, size);
    return 0;
}
