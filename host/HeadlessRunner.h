// Plays a headless script against the running director: input goes through the GL view as a
// device would send it, frames run at a fixed 1/60 s into a software renderer, screenshots are
// that renderer's picture. Stops early when the application ends.
#pragma once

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
    // One frame of 1/60 s.
    void step();

private:
    void touch(int phase, double x, double y);
    bool screenshot(const std::string& name);

    engine::SoftwareRenderer& renderer_;
    std::string outDir_;
    std::string error_;
    unsigned frames_ = 0;
};

} // namespace host
