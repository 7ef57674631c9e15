// libFuzzer entry: packed-sheet plists through the sprite-frame cache.
#include "EngineFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine_fuzz::fuzzSpriteSheet(data, size);
    return 0;
}
