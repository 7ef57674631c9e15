#include "host/HeadlessRunner.h"

#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"

namespace host {

namespace {
constexpr float kFrame = 1.0f / 60;
int framesFor(double seconds) { return int(std::lround(seconds * 60)); }
} // namespace

HeadlessRunner::HeadlessRunner(engine::SoftwareRenderer& renderer, std::string outDir)
    : renderer_(renderer), outDir_(std::move(outDir)) {}

void HeadlessRunner::step() {
    engine::Director::getInstance()->mainLoop(kFrame);
    ++frames_;
}

void HeadlessRunner::touch(int phase, double x, double y) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const engine::Vec2 p = view->convertToUI(engine::Vec2(float(x), float(y)));
    const int ids[] = {0};
    const float xs[] = {p.x};
    const float ys[] = {p.y};
    switch (phase) {
    case 0: view->handleTouchesBegin(1, ids, xs, ys); break;
    case 1: view->handleTouchesMove(1, ids, xs, ys); break;
    default: view->handleTouchesEnd(1, ids, xs, ys); break;
    }
    step();
}

bool HeadlessRunner::screenshot(const std::string& name) {
    const int w = renderer_.getOutputWidth(), h = renderer_.getOutputHeight();
    std::vector<uint8_t> px = renderer_.readPixels();
    std::error_code ignored;
    std::filesystem::create_directories(outDir_, ignored);
    const std::string path = outDir_ + "/" + name + (name.size() > 4 && name.substr(name.size() - 4) == ".png" ? "" : ".png");
    engine::Image image;
    if (px.empty() || !image.initWithRawData(px.data(), w, h) || !image.saveToFile(path)) {
        error_ = "cannot write " + path;
        return false;
    }
    engine::log("game_desktop: screenshot %s", path.c_str());
    return true;
}

int HeadlessRunner::run(const HeadlessScript& script) {
    engine::Director* director = engine::Director::getInstance();
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script.commands()) {
        if (director->isEnded()) break;
        const auto& n = c.numbers;
        switch (c.kind) {
        case Kind::TAP:
            touch(0, n[0], n[1]);
            touch(2, n[0], n[1]);
            break;
        case Kind::DRAG: {
            touch(0, n[0], n[1]);
            const int moves = std::max(1, framesFor(n[4]));
            for (int i = 1; i <= moves; ++i) {
                const double t = double(i) / moves;
                touch(1, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
            }
            touch(2, n[2], n[3]);
            break;
        }
        case Kind::WAIT:
            for (int i = framesFor(n[0]); i > 0 && !director->isEnded(); --i) step();
            break;
        case Kind::BACK:
            if (engine::GLView* view = director->getOpenGLView()) {
                view->handleKeyEvent(engine::EventKeyboard::KeyCode::KEY_BACK, true);
                step();
                view->handleKeyEvent(engine::EventKeyboard::KeyCode::KEY_BACK, false);
                step();
            }
            break;
        case Kind::TILT:
            engine::Device::queueAcceleration(engine::Acceleration{n[0], n[1], n[2], frames_ * double(kFrame)});
            step();
            break;
        case Kind::SCREENSHOT:
            if (!screenshot(c.name)) return 3;
            break;
        case Kind::SEED:
            engine::Random::instance().seed(static_cast<uint64_t>(n[0]));
            break;
        }
    }
    return 0;
}

} // namespace host
