// An action with a known length in seconds: what sequences, spawns and repeats are built from.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Negative or not-a-number lengths count as 0.
    void setDuration(float duration) { duration_ = duration > 0 ? duration : 0; }

    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

} // namespace engine
