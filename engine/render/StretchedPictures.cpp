#include "engine/render/StretchedPictures.h"

#include <utility>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

StretchedPictures::~StretchedPictures() { clear(); }

StretchedPictures::StretchedPictures(StretchedPictures&& other) noexcept : entries_(std::move(other.entries_)) {
    other.entries_.clear();
}

StretchedPictures& StretchedPictures::operator=(StretchedPictures&& other) noexcept {
    if (this != &other) {
        clear();
        entries_.swap(other.entries_);
    }
    return *this;
}

SDL_Texture* StretchedPictures::get(SDL_Renderer* renderer, const Texture2D& texture, const SDL_Rect& src, int width,
                                    int height) {
    for (Entry& e : entries_)
        if (e.width == width && e.height == height && e.srcX == src.x && e.srcY == src.y && e.srcW == src.w &&
            e.srcH == src.h) {
            e.used = true;
            return e.picture;
        }
    // The texture's pixels as SDL's software renderer holds them (RGBA, top row first), and the
    // stretch SDL's scaled blit makes of them before it blends.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.getPixels()),
                                                           texture.getPixelsWide(), texture.getPixelsHigh(), 32,
                                                           texture.getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* picture = nullptr;
    if (from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0) {
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (picture) SDL_UpdateTexture(picture, nullptr, to->pixels, to->pitch);
    }
    if (!picture) log("StretchedPictures: cannot stretch to %dx%d: %s", width, height, SDL_GetError());
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    if (picture) entries_.push_back(Entry{src.x, src.y, src.w, src.h, width, height, picture, true});
    return picture;
}

void StretchedPictures::dropUnused() {
    size_t kept = 0;
    for (Entry& e : entries_) {
        if (!e.used) {
            SDL_DestroyTexture(e.picture);
            continue;
        }
        e.used = false;
        entries_[kept++] = e;
    }
    entries_.resize(kept);
}

void StretchedPictures::clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.picture);
    entries_.clear();
}

} // namespace engine
