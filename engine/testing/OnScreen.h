// The first child of the running scene that is a T, or null: how a test finds the layer a
// screen is made of without knowing the scene around it. Game thread only.
#pragma once

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

template <typename T>
T* onScreen() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->childrenInOrder())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

} // namespace engine::testing
