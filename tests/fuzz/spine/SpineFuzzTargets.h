// The bodies of the loader fuzz targets, shared by the libFuzzer programs and by the test
// that replays the corpus in every build. A loaded skeleton is also posed and played, so
// what the loader accepts is safe to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace spine_fuzz {

void fuzzSkeletonJson(const uint8_t* data, size_t size);
void fuzzAtlas(const uint8_t* data, size_t size);

} // namespace spine_fuzz
