#include "host/DemoApplication.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "host/DemoLayer.h"
#include "host/DesignView.h"

namespace host {

bool DemoApplication::applicationDidFinishLaunching() {
    setUpDesignView();
    engine::Director::getInstance()->runWithScene(DemoLayer::scene());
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
