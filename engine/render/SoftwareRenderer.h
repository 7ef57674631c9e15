// Draws into memory through SDL's software renderer: the headless frame, render targets and
// tests. The output is RGBA with alpha kept, so it can start transparent.
#pragma once

#include <vector>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class SoftwareRenderer : public SdlRenderer {
public:
    // An output of width x height pixels, cleared to transparent black. Check isReady().
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    bool isReady() const { return surface_ && sdlRenderer(); }
    // Replaces the output's pixels (straight RGBA, top first, width x height).
    void writePixels(const std::vector<uint8_t>& rgba);

private:
    SDL_Surface* surface_ = nullptr;
};

} // namespace engine
