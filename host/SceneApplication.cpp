#include "host/SceneApplication.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace host {

SceneApplication::SceneApplication(engine::Application& app, SceneMaker makeScene)
    : app_(app), makeScene_(std::move(makeScene)) {}

void SceneApplication::initGLContextAttrs() { app_.initGLContextAttrs(); }

bool SceneApplication::applicationDidFinishLaunching() {
    if (!app_.applicationDidFinishLaunching()) return false;
    engine::Scene* scene = makeScene_ ? makeScene_() : nullptr;
    if (!scene) {
        engine::log("game_desktop: the scene could not be made");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    return true;
}

void SceneApplication::applicationDidEnterBackground() { app_.applicationDidEnterBackground(); }

void SceneApplication::applicationWillEnterForeground() { app_.applicationWillEnterForeground(); }

} // namespace host
