// libFuzzer entry: the skeleton JSON loader.
#include "SpineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spine_fuzz::fuzzSkeletonJson(data, size);
    return 0;
}
