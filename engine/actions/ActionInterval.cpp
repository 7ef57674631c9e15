#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0;
    firstTick_ = true;
    done_ = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
    done_ = false;
}

void ActionInterval::step(float dt) {
    // A finished action stays finished until it is started again: stepping it once more must
    // not apply its end (and fire its callbacks) twice.
    if (done_) return;
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else if (dt > 0) {
        elapsed_ += dt;
    }
    if (reached(elapsed_, duration_)) {
        done_ = true;
        update(1.0f);
    } else {
        update(static_cast<float>(elapsed_ / duration_));
    }
}

float ActionInterval::progressIn(double time, double start, double length) {
    if (length <= 0) return 1.0f;
    double local = time - start;
    if (local <= TIME_EPSILON) return 0.0f;
    return static_cast<float>(std::min(1.0, local / length));
}

ActionInterval* ActionInterval::clone() const {
    log("ActionInterval: this action cannot be copied");
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
    log("ActionInterval: this action has no reverse");
    return nullptr;
}

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return create(duration_); }

} // namespace engine
