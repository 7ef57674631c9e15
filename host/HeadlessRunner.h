// Plays a headless script against the running director: input goes through the GL view as a
// device would send it, frames run at a fixed 1/60 s, screenshots are the software renderer's
// picture. Every frame updates the game; a frame is drawn only when its picture is looked at:
// the frame a screenshot shows and the last frame of the run (render-to-texture work the game
// asks for draws on its own, in whichever frame asks). Stops early when the application ends.
#pragma once

#include <functional>
#include <string>

#include "host/HeadlessScript.h"

namespace engine {
class SoftwareRenderer;
}

namespace host {

class HeadlessRunner {
public:
    // The renderer the director draws into; `outDir` receives the screenshots.
    HeadlessRunner(engine::SoftwareRenderer& renderer, std::string outDir);

    // 0 when every command ran; 3 (and `error()`) when a screenshot could not be written.
    int run(const HeadlessScript& script);
    const std::string& error() const { return error_; }
    unsigned framesRun() const { return frames_; }
    // Frames drawn into the renderer so far (every one before run(), those looked at during it).
    unsigned framesDrawn() const { return framesDrawn_; }
    // One frame of 1/60 s, drawn.
    void step();

private:
    // Runs `count` frames, calling `input(k)` before frame k; the last one is drawn when
    // `drawLast`. Stops when the application ends.
    void frames(int count, bool drawLast, const std::function<void(int)>& input = {});
    void frame(bool drawn);
    void touch(int phase, double x, double y);
    bool screenshot(const std::string& name);

    engine::SoftwareRenderer& renderer_;
    std::string outDir_;
    std::string error_;
    unsigned frames_ = 0;
    unsigned framesDrawn_ = 0;
};

} // namespace host
