// One slot of the whack game's spawn plan: the kind a spawn step chose (255 for none) and
// whether the step has handed it to a hole yet. Game thread only.
#pragma once

#include "engine/base/Ref.h"

class whackSelectState : public engine::Ref {
public:
    static constexpr int kNone = 255;

    // With its deferred release pending.
    static whackSelectState* create();

    // Kind none, not taken.
    void clear();

    int kind = kNone;
    bool taken = false;
};
