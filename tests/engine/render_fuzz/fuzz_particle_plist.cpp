// libFuzzer entry: render_fuzz::fuzzParticlePlist.
#include "RenderFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    render_fuzz::fuzzParticlePlist(data, size);
    return 0;
}
