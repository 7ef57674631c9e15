// Repetition. Each run of the inner action ends with its progress-1 update and the next run
// starts in the same frame with progress 0, so n runs of d seconds take n * d seconds exactly.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// The inner action `times` times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    void takeOut() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

// The inner action again and again, until it is stopped. Never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    void takeOut() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;  // retained
};

} // namespace engine
