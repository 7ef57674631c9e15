// libFuzzer entry: one resource manifest file.
#include "TextFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    text_fuzz::fuzzManifest(data, size);
    return 0;
}
