#include "engine/actions/ActionMove.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    // std::lerp returns b exactly at t == 1, which keeps MoveTo's landing exact.
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

} // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target ? target->getPosition() : Vec2();
}

void MoveBy::update(float progress) {
    if (!target_) return;
    // Whatever moved the node since our last update shifts our path with it.
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * progress;
    target_->setPosition(next);
    previous_ = next;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2();
}

void MoveTo::update(float progress) {
    if (target_) target_->setPosition(lerp(start_, end_, progress));
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = jumps;
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target ? target->getPosition() : Vec2();
}

float JumpBy::hopHeight(float progress) const {
    if (jumps_ <= 0 || progress >= 1) return 0;
    // Each hop is a parabola that rises to `height` halfway through it.
    float phase = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    return height_ * 4 * phase * (1 - phase);
}

void JumpBy::update(float progress) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * progress + Vec2(0, hopHeight(progress));
    target_->setPosition(next);
    previous_ = next;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->height_ = height;
    action->jumps_ = jumps;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void JumpTo::update(float progress) {
    if (!target_) return;
    Vec2 base = lerp(start_, end_, progress);
    target_->setPosition(base + Vec2(0, hopHeight(progress)));
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const {
    log("JumpTo: an absolute jump has no reverse");
    return nullptr;
}

} // namespace engine
