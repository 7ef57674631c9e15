#include "engine/render/PictureHeader.h"

#include <cstring>

namespace engine {

namespace {

uint32_t big16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t big32(const uint8_t* p) { return big16(p) << 16 | big16(p + 2); }

// PNG: the signature, then the IHDR chunk (its length, its name, width, height).
bool readPng(const uint8_t* data, size_t size, PictureHeader& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    out.format = PictureHeader::Format::PNG;
    out.width = big32(data + 16);
    out.height = big32(data + 20);
    return true;
}

// A start-of-frame marker (baseline, progressive, lossless, arithmetic); not DHT, JPG or DAC.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: segments after the start-of-image marker up to the frame header, which holds the size.
bool readJpeg(const uint8_t* data, size_t size, PictureHeader& out) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    while (at < size) {
        if (data[at] != 0xFF) return false;
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return false;
        const uint8_t marker = data[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
        if (size - at < 2) return false;
        const uint32_t length = big16(data + at);
        if (length < 2 || size - at < length) return false;
        if (isStartOfFrame(marker)) {
            if (length < 7) return false;
            out.format = PictureHeader::Format::JPEG;
            out.height = big16(data + at + 3);
            out.width = big16(data + at + 5);
            return true;
        }
        at += length;
    }
    return false;
}

} // namespace

bool PictureHeader::read(const uint8_t* data, size_t size, PictureHeader& out) {
    if (!data) return false;
    return readPng(data, size, out) || readJpeg(data, size, out);
}

} // namespace engine
