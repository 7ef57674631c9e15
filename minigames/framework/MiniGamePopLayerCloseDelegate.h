// Something that can close a mini-game pop-up on request.
#pragma once

namespace engine {
class Node;
}

class MiniGamePopLayerCloseDelegate {
public:
    virtual void closeView(engine::Node* node) = 0;

protected:
    ~MiniGamePopLayerCloseDelegate() = default;
};
