// libFuzzer entry: AngelCode .fnt text.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzBMFont(data, size);
    return 0;
}
