#include "engine/render/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureHeader.h"

namespace engine {

namespace {

void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL stream that appends everything written to a byte vector.
struct VectorStream {
    static SDL_RWops* open(std::vector<uint8_t>* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = out;
        rw->hidden.unknown.data2 = nullptr;
        rw->size = [](SDL_RWops* self) -> Sint64 { return Sint64(target(self)->size()); };
        rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
            // Writers only ask where they are; moving is not supported.
            Sint64 end = Sint64(target(self)->size());
            Sint64 where = whence == RW_SEEK_SET ? offset : end + offset;
            return where == end ? end : -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
            const uint8_t* bytes = static_cast<const uint8_t*>(data);
            target(self)->insert(target(self)->end(), bytes, bytes + size * count);
            return count;
        };
        rw->close = [](SDL_RWops* self) -> int {
            SDL_FreeRW(self);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>* target(SDL_RWops* rw) {
        return static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    }
};

// A read-only SDL stream over bytes in memory that fills whatever a read asks for past the end
// with zeros. The PNG reader of SDL_image ignores short reads and would parse the stale bytes
// left in its buffer again and again (a cut-off download never finished decoding); zeros make
// it fail at once on an invalid chunk or a bad checksum. The JPEG reader sees the short count
// and ends the picture as usual.
struct PaddedMemoryStream {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    static SDL_RWops* open(PaddedMemoryStream* stream) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = stream;
        rw->size = [](SDL_RWops* self) -> Sint64 { return Sint64(of(self)->size); };
        rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
            PaddedMemoryStream* s = of(self);
            const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->at) : Sint64(s->size);
            const Sint64 where = base + offset;
            if (where < 0 || where > Sint64(s->size)) return SDL_SetError("seek outside the picture data");
            s->at = size_t(where);
            return where;
        };
        rw->read = [](SDL_RWops* self, void* into, size_t size, size_t count) -> size_t {
            PaddedMemoryStream* s = of(self);
            if (size == 0 || count == 0) return 0;
            if (count > SIZE_MAX / size) return 0;
            const size_t wanted = size * count;
            const size_t n = std::min(wanted, s->size - s->at);
            std::memcpy(into, s->data + s->at, n);
            std::memset(static_cast<uint8_t*>(into) + n, 0, wanted - n);
            s->at += n;
            return n / size;
        };
        rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        rw->close = [](SDL_RWops* self) -> int {
            SDL_FreeRW(self);
            return 0;
        };
        return rw;
    }
    static PaddedMemoryStream* of(SDL_RWops* rw) { return static_cast<PaddedMemoryStream*>(rw->hidden.unknown.data1); }
};

} // namespace

bool Image::initWithImageFile(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: picture \"%s\" not found", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(full);
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode \"%s\": %s", full.c_str(), SDL_GetError());
        return false;
    }
    filePath_ = full;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) {
        SDL_SetError("no picture data");
        return false;
    }
    // The decoder sets aside memory for the size the header claims before it reads a pixel, so
    // the claim is checked first; and only the two formats promised reach a decoder.
    PictureHeader header;
    if (!PictureHeader::read(data, size, header)) {
        SDL_SetError("not a PNG or JPEG picture");
        return false;
    }
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide ||
        uint64_t(header.width) * header.height > kMaxPixels) {
        SDL_SetError("picture of %u x %u pixels is larger than %d x %d or %d pixels in all", unsigned(header.width),
                     unsigned(header.height), kMaxSide, kMaxSide, kMaxPixels);
        return false;
    }
    initCodecs();
    PaddedMemoryStream stream{data, size};
    SDL_RWops* rw = PaddedMemoryStream::open(&stream);
    if (!rw) return false;
    SDL_Surface* decoded = header.format == PictureHeader::Format::PNG ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return false;
    // One layout for every source format: palette, grey, colour keys and 16-bit channels all
    // end up as straight RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    bool ok = false;
    if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        width_ = rgba->w;
        height_ = rgba->h;
        size_t row = size_t(width_) * 4;
        pixels_.resize(row * size_t(height_));
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < height_; ++y)
            std::memcpy(pixels_.data() + row * size_t(y), src + size_t(rgba->pitch) * size_t(y), row);
        SDL_UnlockSurface(rgba);
        ok = true;
    }
    SDL_FreeSurface(rgba);
    filePath_.clear();
    return ok;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    filePath_.clear();
    return true;
}

bool Image::saveToFile(const std::string& fullPath, std::string* reason) const {
    auto fail = [&](const std::string& what) {
        if (reason) *reason = what;
        else log("Image: %s", what.c_str());
        return false;
    };
    if (pixels_.empty()) return fail("nothing to save to \"" + fullPath + "\"");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("cannot prepare \"" + fullPath + "\": " + SDL_GetError());
    initCodecs();
    std::vector<uint8_t> png;
    SDL_RWops* rw = VectorStream::open(&png);
    int encoded = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
    SDL_FreeSurface(surface);
    if (encoded != 0 || png.empty()) return fail("cannot encode \"" + fullPath + "\": " + SDL_GetError());
    std::string why;
    if (!AtomicFile::write(fullPath, png.data(), png.size(), nullptr, &why)) return fail(why);
    return true;
}

} // namespace engine
