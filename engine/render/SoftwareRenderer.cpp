#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("SoftwareRenderer: refused output %dx%d", width, height);
        return;
    }
    // ARGB8888 is the format SDL's blitters are fastest into.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log("SoftwareRenderer: no %dx%d surface: %s", width, height, SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        log("SoftwareRenderer: no software renderer: %s", SDL_GetError());
        return;
    }
    attach(r);
    setMappingForDesignSize(float(width), float(height));
    setClearColor(Color4B::BLACK);
    clear(Color4B::TRANSPARENT_BLACK);
}

SoftwareRenderer::~SoftwareRenderer() {
    // The SDL renderer goes before the surface it draws into.
    destroyRendererNow();
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::writePixels(const std::vector<uint8_t>& rgba) {
    if (!surface_ || rgba.size() != size_t(surface_->w) * size_t(surface_->h) * 4) return;
    if (sdlRenderer()) SDL_RenderFlush(sdlRenderer());
    SDL_ConvertPixels(surface_->w, surface_->h, SDL_PIXELFORMAT_RGBA32, rgba.data(), surface_->w * 4,
                      SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch);
}

} // namespace engine
