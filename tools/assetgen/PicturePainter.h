// Draws a placeholder picture: the entry's shape in its colour, a darker border, and the file's
// name written across it as large as fits, in a contrasting colour with a halo so it stays
// readable on small pictures. Outside a non-rectangular shape the picture is transparent (PNG) or
// white (JPEG). One painter per thread: a font is not safe to share.
#pragma once

#include <memory>
#include <string>

#include "tools/manifest/ManifestEntry.h"

struct SDL_Surface;
struct _TTF_Font;

namespace assetgen {

class PicturePainter {
public:
    // TTF_Init must have run. The font is opened here; ok() tells whether it was.
    explicit PicturePainter(const std::string& fontPath);
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    bool ok() const { return font_ != nullptr; }
    // The picture at half the design size, 32-bit ARGB; the caller frees it. Null on failure.
    SDL_Surface* render(const assets::Entry& entry);
    // Renders and writes the file (PNG or JPEG by the entry's extension); empty on success,
    // otherwise why not.
    std::string paint(const assets::Entry& entry, const std::string& outPath);

private:
    void writeName(SDL_Surface* surface, const assets::Entry& entry, int boxWidth, int boxHeight);

    _TTF_Font* font_ = nullptr;
};

// True when the file is written as JPEG (by its extension).
bool isJpegName(const std::string& path);

} // namespace assetgen
