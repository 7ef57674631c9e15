#include "host/HeadlessHost.h"

#include <SDL.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace host {

namespace {
// Before anything opens audio: sound is recorded, never played, without a device.
int quietAudio() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}
} // namespace

HeadlessHost::HeadlessHost(engine::Application& app, const std::string& outDir)
    : app_((quietAudio(), app)), renderer_(kFrameWidth, kFrameHeight), runner_(renderer_, outDir) {}

HeadlessHost::~HeadlessHost() {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    director->reset();
    engine::AutoreleasePool::current().clear();
}

bool HeadlessHost::launch() {
    if (!renderer_.isReady()) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("Sleepover party");
    view->setFrameSize(float(kFrameWidth), float(kFrameHeight));
    director->setOpenGLView(view);
    director->setRenderer(&renderer_);
    app_.initGLContextAttrs();
    if (!app_.applicationDidFinishLaunching()) return false;
    runner_.step();
    return true;
}

} // namespace host
