// The tilt jump's camera: the engine's follow action on the world layer, holding the character
// at 40 % of the window's height inside the world (one window wide, 100 windows high), and
// placing the game screen's two backgrounds at a quarter of the world's vertical offset.
// Game thread only.
#pragma once

#include "engine/actions/Follow.h"

class BRFollow : public engine::Follow {
public:
    BRFollow() = default;
    // Null when there is no node to follow.
    static BRFollow* create(engine::Node* followedNode, const engine::Rect& worldRect);
    void step(float dt) override;

    static constexpr float kParallax = 0.25f;

    float getBottomBoundary() const { return bottomBoundary_; }
    float getTopBoundary() const { return topBoundary_; }
};
