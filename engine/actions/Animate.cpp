#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    auto* animate = new Animate();
    animation->retain();
    animate->animation_ = animation;
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    releaseOriginalFrame();
    if (animation_) animation_->release();
}

void Animate::releaseOriginalFrame() {
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (target && !sprite_) log("Animate: the target is not a sprite; nothing will show");
    releaseOriginalFrame();
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite_->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
    shownIndex_ = -1;
    shownLoop_ = -1;
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    unsigned loops = animation_->getLoops();
    if (!sprite_ || frames.empty() || loops == 0) return;

    long last = static_cast<long>(frames.size()) - 1;
    long index = last;
    long loop = static_cast<long>(loops) - 1;
    double delay = animation_->getDelayPerUnit();
    if (progress < 1 && delay > 0) {
        double time = static_cast<double>(progress) * duration_;
        double loopLength = delay * static_cast<double>(frames.size());
        loop = std::min(loop, static_cast<long>(std::floor((time + TIME_EPSILON) / loopLength)));
        double inLoop = time - static_cast<double>(loop) * loopLength;
        index = std::min(last, static_cast<long>(std::floor((inLoop + TIME_EPSILON) / delay)));
        index = std::max(0L, index);
    }
    if (index == shownIndex_ && loop == shownLoop_) return;
    shownIndex_ = index;
    shownLoop_ = loop;
    sprite_->setSpriteFrame(frames.at(static_cast<size_t>(index)));
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_);
    releaseOriginalFrame();
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> backwards(animation_->getFrames().begin(),
                                        animation_->getFrames().end());
    std::reverse(backwards.begin(), backwards.end());
    Animation* animation = Animation::createWithSpriteFrames(
        backwards, animation_->getDelayPerUnit(), animation_->getLoops());
    animation->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(animation);
}

} // namespace engine
