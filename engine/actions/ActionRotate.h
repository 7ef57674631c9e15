// Rotation in degrees, positive clockwise on screen.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns to an absolute angle the short way round (never more than 180 degrees, so a node at
// 350 turning to 10 turns 20 degrees clockwise) and ends with its rotation exactly at the
// angle asked for, not at an equivalent one (turning to -90 from 0 leaves -90, not 270).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

    // The signed turn, in (-180, 180], that takes `from` to `to` the short way.
    static float shortestTurn(float from, float to);

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0;
    float start_ = 0;
};

} // namespace engine
