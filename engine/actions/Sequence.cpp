#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

void Sequence::collect(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* step) {
    if (ended) return;
    if (step) {
        list.push_back(step);
    } else {
        log("Sequence: a null step is left out");
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    auto* sequence = new Sequence();
    double total = 0;
    for (FiniteTimeAction* step : steps) {
        if (!step) continue;
        step->retain();
        sequence->actions_.push_back(step);
        total += step->getDuration();
        sequence->ends_.push_back(total);
    }
    sequence->initWithDuration(static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence::~Sequence() {
    for (FiniteTimeAction* step : actions_) step->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    // At progress 1 every remaining step finishes, whatever rounding says about the time.
    double time = static_cast<double>(progress) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_];
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        double start = current_ ? ends_[current_ - 1] : 0;
        if (progress >= 1 || reached(time, ends_[current_])) {
            step->update(1.0f);
            step->stop();
            ++current_;
            currentStarted_ = false;
            if (takenOut_) return;  // the step stopped this sequence: nothing after it runs
            continue;
        }
        step->update(progressIn(time, start, step->getDuration()));
        break;
    }
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::takeOut() {
    ActionInterval::takeOut();
    for (FiniteTimeAction* step : actions_) step->takeOut();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* step : actions_) {
        FiniteTimeAction* copy = step->clone();
        if (!copy) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace engine
