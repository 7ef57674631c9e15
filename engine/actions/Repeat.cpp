#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: nothing to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float progress) {
    double length = inner_->getDuration();
    double time = static_cast<double>(progress) * duration_;
    // Finish every run whose end has been reached (several when a frame is longer than a
    // run, all of them when the inner action is instant); each next run starts at once.
    while (completed_ < times_ &&
           (progress >= 1 || length <= 0 || reached(time, (completed_ + 1) * length))) {
        inner_->update(1.0f);
        inner_->stop();
        ++completed_;
        if (takenOut_) return;  // the run stopped this repeat: no further run starts
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(progressIn(time, completed_ * length, length));
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::takeOut() {
    ActionInterval::takeOut();
    inner_->takeOut();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: nothing to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (takenOut_ || !inner_->isDone()) return;
    // The run is over: start the next one in this frame, carrying over the part of dt that
    // went past the end. An inner action of no length runs once per frame, never in a loop.
    double length = inner_->getDuration();
    double over = std::max(0.0, static_cast<double>(inner_->getElapsed()) - length);
    over = length > 0 ? std::fmod(over, length) : 0;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (length <= ActionInterval::TIME_EPSILON) return;  // its next run is next frame's step
    inner_->step(0);
    if (takenOut_) return;
    if (over > ActionInterval::TIME_EPSILON && over + ActionInterval::TIME_EPSILON < length) {
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::takeOut() {
    Action::takeOut();
    inner_->takeOut();
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

} // namespace engine
