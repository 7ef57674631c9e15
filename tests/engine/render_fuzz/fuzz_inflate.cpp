// libFuzzer entry: render_fuzz::fuzzInflate.
#include "RenderFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    render_fuzz::fuzzInflate(data, size);
    return 0;
}
