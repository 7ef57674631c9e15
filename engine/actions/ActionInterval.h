// Actions that take time, and the frame timing every one of them shares:
//  - the first step shows progress 0 (it adds no time);
//  - each later step adds its dt;
//  - the step on which the elapsed time reaches the duration (within TIME_EPSILON, so twelve
//    steps of 1/60 s finish 0.2 s even though the float sum falls a hair short) is the last one,
//    and it applies progress exactly 1.
// Subclasses override startWithTarget (read the start state), update(progress), reverse, clone.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Seconds; far below one frame, far above the error of summing frame steps.
    static constexpr double TIME_EPSILON = 1e-4;

    bool initWithDuration(float duration);

    // Seconds since the first step.
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;

    // Whether `time` has reached `boundary`, with the shared tolerance.
    static bool reached(double time, double boundary) { return time + TIME_EPSILON >= boundary; }
    // Progress 0..1 of a span of `length` seconds that began at `start`, at `time`: exactly 0
    // near its start, so a child started on a boundary shows its first frame as a first step.
    static float progressIn(double time, double start, double length);

    double elapsed_ = 0;
    bool firstTick_ = true;
    bool done_ = false;
};

// Waits; as a step of a sequence it delays what follows.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float progress) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
