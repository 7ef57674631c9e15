#include "host/DemoApplication.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/AudioEngine.h"
#include "host/DemoLayer.h"

namespace host {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Sleepover party");
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
    director->setContentScaleFactor(0.5f);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(DemoLayer::scene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::log("game_desktop: background");
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->stopAllEffects();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::log("game_desktop: foreground");
    engine::Director::getInstance()->startAnimation();
}

} // namespace host
