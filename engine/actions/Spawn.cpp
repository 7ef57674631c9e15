#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void Spawn::collect(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* step) {
    if (ended) return;
    if (step) {
        list.push_back(step);
    } else {
        log("Spawn: a null step is left out");
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& steps) {
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* step : steps) {
        if (!step) continue;
        step->retain();
        spawn->actions_.push_back(step);
        longest = std::max(longest, step->getDuration());
    }
    spawn->finished_.assign(spawn->actions_.size(), false);
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn::~Spawn() {
    for (FiniteTimeAction* step : actions_) step->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* step : actions_) step->startWithTarget(target);
}

void Spawn::update(float progress) {
    double time = static_cast<double>(progress) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* step = actions_[i];
        if (progress >= 1 || reached(time, step->getDuration())) {
            finished_[i] = true;
            step->update(1.0f);
            step->stop();
        } else {
            step->update(progressIn(time, 0, step->getDuration()));
        }
        if (takenOut_) return;  // a step stopped this spawn: the others are not stepped
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::takeOut() {
    ActionInterval::takeOut();
    for (FiniteTimeAction* step : actions_) step->takeOut();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* step : actions_) {
        FiniteTimeAction* copy = step->clone();
        if (!copy) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* step : actions_) {
        FiniteTimeAction* back = step->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace engine
