// The bodies of the text-format fuzz targets (bitmap fonts, particle descriptions, inline
// compressed pictures), shared by the libFuzzer programs and by the test that replays the
// corpus in every build. What a parser accepts is also laid out or simulated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace render_fuzz {

void fuzzBMFont(const uint8_t* data, size_t size);
void fuzzParticlePlist(const uint8_t* data, size_t size);
void fuzzInflate(const uint8_t* data, size_t size);

} // namespace render_fuzz
