#include "host/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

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

using Kind = ScriptCommand::Kind;

// How many frames a command runs (a drag: down, its moves, up).
int frameCount(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::TAP: return 2;
    case Kind::DRAG: return std::max(1, framesFor(c.numbers[4])) + 2;
    case Kind::WAIT: return std::max(0, framesFor(c.numbers[0]));
    case Kind::BACK: return engine::Director::getInstance()->getOpenGLView() ? 2 : 0;
    case Kind::TILT: return 1;
    case Kind::SCREENSHOT:
    case Kind::SEED: return 0;
    }
    return 0;
}

// Whether the picture of the last frame command `i` runs is looked at: the next command that
// runs a frame or takes a screenshot is a screenshot, or there is none (the end of the run).
bool pictureLookedAtAfter(const std::vector<ScriptCommand>& commands, size_t i) {
    for (size_t j = i + 1; j < commands.size(); ++j) {
        if (commands[j].kind == Kind::SCREENSHOT) return true;
        if (frameCount(commands[j]) > 0) return false;
    }
    return true;
}
} // namespace

HeadlessRunner::HeadlessRunner(engine::SoftwareRenderer& renderer, std::string outDir)
    : renderer_(renderer), outDir_(std::move(outDir)) {}

void HeadlessRunner::step() { frame(true); }

void HeadlessRunner::frame(bool drawn) {
    engine::Director* director = engine::Director::getInstance();
    // Without a renderer the director runs the frame's logic and draws nothing.
    director->setRenderer(drawn ? &renderer_ : nullptr);
    director->mainLoop(kFrame);
    director->setRenderer(&renderer_);
    ++frames_;
    if (drawn) ++framesDrawn_;
}

void HeadlessRunner::frames(int count, bool drawLast, const std::function<void(int)>& input) {
    engine::Director* director = engine::Director::getInstance();
    for (int k = 0; k < count && !director->isEnded(); ++k) {
        if (input) input(k);
        frame(drawLast && k == count - 1);
    }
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
}

bool HeadlessRunner::screenshot(const std::string& name) {
    const int w = renderer_.getOutputWidth(), h = renderer_.getOutputHeight();
    std::vector<uint8_t> px = renderer_.readPixels();
    std::error_code ignored;
    std::filesystem::create_directories(outDir_, ignored);
    const std::string path = outDir_ + "/" + name + (name.size() > 4 && name.substr(name.size() - 4) == ".png" ? "" : ".png");
    engine::Image image;
    std::string reason = "the renderer gave no picture";
    if (px.empty() || !image.initWithRawData(px.data(), w, h) || !image.saveToFile(path, &reason)) {
        error_ = "screenshot " + name + ": " + reason;
        return false;
    }
    engine::log("game_desktop: screenshot %s", path.c_str());
    return true;
}

int HeadlessRunner::run(const HeadlessScript& script) {
    engine::Director* director = engine::Director::getInstance();
    const std::vector<ScriptCommand>& commands = script.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (director->isEnded()) break;
        const ScriptCommand& c = commands[i];
        const auto& n = c.numbers;
        const int count = frameCount(c);
        const bool drawLast = pictureLookedAtAfter(commands, i);
        switch (c.kind) {
        case Kind::TAP:
            frames(count, drawLast, [&](int k) { touch(k == 0 ? 0 : 2, n[0], n[1]); });
            break;
        case Kind::DRAG: {
            const int moves = count - 2;
            frames(count, drawLast, [&](int k) {
                const double t = double(k) / moves;
                if (k == 0) touch(0, n[0], n[1]);
                else if (k > moves) touch(2, n[2], n[3]);
                else touch(1, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
            });
            break;
        }
        case Kind::WAIT:
            frames(count, drawLast);
            break;
        case Kind::BACK:
            frames(count, drawLast, [&](int k) {
                if (engine::GLView* view = director->getOpenGLView())
                    view->handleKeyEvent(engine::EventKeyboard::KeyCode::KEY_BACK, k == 0);
            });
            break;
        case Kind::TILT:
            frames(count, drawLast, [&](int) {
                engine::Device::queueAcceleration(engine::Acceleration{n[0], n[1], n[2], frames_ * double(kFrame)});
            });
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
