#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    takenOut_ = false;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

Action* Action::clone() const {
    log("Action: this action cannot be copied");
    return nullptr;
}

Action* Action::reverse() const {
    log("Action: this action has no reverse");
    return nullptr;
}

} // namespace engine
