// libFuzzer entry: the text atlas loader.
#include "SpineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spine_fuzz::fuzzAtlas(data, size);
    return 0;
}
