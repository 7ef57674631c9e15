// libFuzzer entry: render_fuzz::fuzzBMFont.
#include "RenderFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    render_fuzz::fuzzBMFont(data, size);
    return 0;
}
