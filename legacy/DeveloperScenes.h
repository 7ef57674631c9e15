// The developer scenes that no screen of the game opens, by the name the desktop program opens
// them with (`game_desktop --scene NAME`). To add one, give its class a static function that
// returns a new scene and add a row to the table in DeveloperScenes.cpp, one row a line.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct DeveloperScene {
    const char* name;             // what --scene takes: the class's name
    engine::Scene* (*create)();   // a new scene, not yet running
    const char* about;            // one line for --help
};

// Every developer scene, in the order --help lists them.
const std::vector<DeveloperScene>& developerScenes();
// The scene of that name, null when there is none.
const DeveloperScene* findDeveloperScene(const std::string& name);
