// libFuzzer entry: the headless program's script.
#include "TextFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    text_fuzz::fuzzScript(data, size);
    return 0;
}
