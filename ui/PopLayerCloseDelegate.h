// Something that can close a pop-up on request.
#pragma once

namespace engine {
class Node;
}

class PopLayerCloseDelegate {
public:
    virtual void closeView(engine::Node* node) = 0;

protected:
    ~PopLayerCloseDelegate() = default;
};
