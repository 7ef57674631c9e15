#include "engine/actions/FiniteTimeAction.h"

#include "engine/base/Log.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::clone() const {
    log("FiniteTimeAction: this action cannot be copied");
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("FiniteTimeAction: this action has no reverse");
    return nullptr;
}

} // namespace engine
