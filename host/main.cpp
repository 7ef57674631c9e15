// The desktop program's entry. Until the game exists, the headless run drives the director on
// an empty scene for a few frames.
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    engine::log("game_desktop: %s run", headless ? "headless" : "window");
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (int frame = 0; frame < 10 && !director->isEnded(); ++frame) director->mainLoop();
    engine::log("game_desktop: %u frames", director->getTotalFrames());
    director->end();
    director->mainLoop();
    return 0;
}
