#include "engine/actions/ActionTint.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float progress) {
    return static_cast<uint8_t>(
        std::lround(std::lerp(static_cast<float>(from), static_cast<float>(to), progress)));
}

} // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = color;
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    target_->setColor(Color3B(mix(from_.r, to_.r, progress), mix(from_.g, to_.g, progress),
                              mix(from_.b, to_.b, progress)));
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

} // namespace engine
