// The root of what the director shows: a window-sized node whose lower-left corner sits at its
// position.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene() = default;
    static Scene* create();
    bool init() override;

};

} // namespace engine
