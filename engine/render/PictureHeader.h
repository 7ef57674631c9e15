// The kind and declared size of an encoded picture, read from its header alone, so a picture
// can be refused before a decoder sets aside memory for the size it claims.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct PictureHeader {
    enum class Format { PNG, JPEG };
    Format format = Format::PNG;
    uint32_t width = 0;
    uint32_t height = 0;

    // False when the bytes are neither a PNG nor a JPEG, or their size cannot be found.
    static bool read(const uint8_t* data, size_t size, PictureHeader& out);
};

} // namespace engine
