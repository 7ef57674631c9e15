#include "engine/actions/ActionBlink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->blinks_ = blinks;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    if (!target_ || blinks_ <= 0) return;
    if (progress >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / static_cast<float>(blinks_);
    float phase = std::fmod(progress, slice);
    target_->setVisible(phase > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

Blink* Blink::reverse() const { return clone(); }

} // namespace engine
