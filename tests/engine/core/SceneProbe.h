// A scene that writes its life-cycle calls into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace probe {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class SceneProbe : public engine::Scene {
public:
    static SceneProbe* make(const std::string& name) {
        auto* s = new SceneProbe();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    static inline int alive = 0;
    SceneProbe() { ++alive; }
    ~SceneProbe() override {
        --alive;
        journal().push_back("free " + getName());
    }
    void onEnter() override {
        journal().push_back("enter " + getName());
        Scene::onEnter();
    }
    void onExit() override {
        journal().push_back("exit " + getName());
        Scene::onExit();
    }
    void cleanup() override {
        journal().push_back("cleanup " + getName());
        Scene::cleanup();
    }
};

} // namespace probe
