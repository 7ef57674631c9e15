// Launches an application as it always does and then replaces its first scene by another one
// (`game_desktop --scene NAME`): the game's display, sound and shared state are set up, and the
// named scene is what runs from the first frame on. The other callbacks go to the application.
#pragma once

#include <functional>

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

namespace host {

class SceneApplication : public engine::Application {
public:
    using SceneMaker = std::function<engine::Scene*()>;
    SceneApplication(engine::Application& app, SceneMaker makeScene);

    void initGLContextAttrs() override;
    // False when the application's launch fails or the maker gives no scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Application& app_;
    SceneMaker makeScene_;
};

} // namespace host
