#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

WindowRenderer::WindowRenderer(const std::string& title, int width, int height) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        log("WindowRenderer: no window: %s", SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log("WindowRenderer: no renderer: %s", SDL_GetError());
        return;
    }
    attach(r);
    setClearColor(Color4B::BLACK);
}

WindowRenderer::~WindowRenderer() {
    destroyRendererNow();
    if (window_) SDL_DestroyWindow(window_);
}

void WindowRenderer::endFrame() {
    SdlRenderer::endFrame();
    if (sdlRenderer()) SDL_RenderPresent(sdlRenderer());
}

} // namespace engine
