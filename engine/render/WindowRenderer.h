// Draws into a desktop window through SDL's accelerated renderer (software when there is no
// GPU). The window's pixel size is the GL view's frame size; endFrame() shows the frame.
#pragma once

#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

class WindowRenderer : public SdlRenderer {
public:
    // Opens a window of width x height pixels. Check isReady().
    WindowRenderer(const std::string& title, int width, int height);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    bool isReady() const { return window_ && sdlRenderer(); }
    void endFrame() override;
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

} // namespace engine
