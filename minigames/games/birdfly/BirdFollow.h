// The bird flight's camera: run on the world layer, it holds the bird at a quarter of the
// window's width (x only; the world never moves vertically), inside the world's bounds, and
// places the game's middle layer at a quarter of the world's scroll for the parallax.
// Game thread only.
#pragma once

#include "engine/actions/Follow.h"

class BirdFollow : public engine::Follow {
public:
    BirdFollow() = default;
    // Null when there is no node to follow.
    static BirdFollow* create(engine::Node* followedNode, const engine::Rect& worldRect);
    void step(float dt) override;

    float getLeftBoundary() const { return leftBoundary_; }
    float getRightBoundary() const { return rightBoundary_; }
};
