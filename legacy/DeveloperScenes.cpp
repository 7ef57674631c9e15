#include "legacy/DeveloperScenes.h"

#include "legacy/testscenes/HelloWorld.h"

const std::vector<DeveloperScene>& developerScenes() {
    static const std::vector<DeveloperScene> scenes = {
        {"HelloWorld", &HelloWorld::createScene, "a row of nine number buttons that do nothing"},
    };
    return scenes;
}

const DeveloperScene* findDeveloperScene(const std::string& name) {
    for (const DeveloperScene& scene : developerScenes())
        if (name == scene.name) return &scene;
    return nullptr;
}
