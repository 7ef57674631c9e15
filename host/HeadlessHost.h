// The program without a window: a 640 x 960 software-rendered frame, no sound device, the
// application launched on it and its first frame drawn. The runner then plays scripts.
#pragma once

#include <memory>
#include <string>

#include "engine/render/SoftwareRenderer.h"
#include "host/HeadlessRunner.h"

namespace engine {
class Application;
}

namespace host {

class HeadlessHost {
public:
    static constexpr int kFrameWidth = 640, kFrameHeight = 960;

    HeadlessHost(engine::Application& app, const std::string& outDir);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches the application and draws the first frame. False when launching failed.
    bool launch();
    HeadlessRunner& runner() { return runner_; }
    engine::SoftwareRenderer& renderer() { return renderer_; }

private:
    engine::Application& app_;
    engine::SoftwareRenderer renderer_;
    HeadlessRunner runner_;
};

} // namespace host
