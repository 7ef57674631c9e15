// Told by the tap-to-start overlay on the frame after the first tap: the round starts now.
#pragma once

class MiniGameTapLayerFinishedDelegate {
public:
    virtual void goStart() = 0;

protected:
    ~MiniGameTapLayerFinishedDelegate() = default;
};
