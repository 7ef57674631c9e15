// libFuzzer entry: base64 text.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzBase64(data, size);
    return 0;
}
