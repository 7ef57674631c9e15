#include "engine/actions/ActionRotate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = angle;
    action->autorelease();
    return action;
}

float RotateTo::shortestTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    turn_ = target ? shortestTurn(target->getRotation(), end_) : 0;
}

void RotateTo::update(float progress) {
    // Counted back from the end so the last update lands on end_ exactly.
    if (target_) target_->setRotation(progress >= 1 ? end_ : end_ - turn_ * (1 - progress));
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateTo* RotateTo::reverse() const {
    log("RotateTo: an absolute rotation has no reverse");
    return nullptr;
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = deltaAngle;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0;
}

void RotateBy::update(float progress) {
    if (target_) target_->setRotation(start_ + delta_ * progress);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

} // namespace engine
