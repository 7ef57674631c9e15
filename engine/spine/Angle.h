// Angles in degrees: wrapping, and the turn a crossfade makes between two angles.
#pragma once

#include <cmath>

namespace engine::spine {

// x wrapped into [-180, 180).
inline float wrapDegrees(float x) { return x - 360.f * std::floor((x + 180.f) / 360.f); }

// The turn of one rotation blend, remembered from frame to frame. The first turn after a
// reset (a value-initialised memory) takes the short way; later ones keep the direction the
// blend already turns in, and count whole turns, so a difference that passes ±180° while a
// mix runs goes on the same way instead of flipping the bone round. The direction changes
// only where the two angles meet (the difference passes 0, not 180).
class TurnMemory {
public:
    // The turn to make for the difference `diff` (degrees, any range).
    float turn(float diff) {
        const float d = wrapDegrees(diff);
        // The usual frame: still on the side it was, in the direction it went, in the first turn.
        if (d * lastDiff_ > 0 && (total_ >= 0) == (d > 0) && std::fabs(total_) < 360) {
            total_ = lastDiff_ = d;
            return d;
        }
        return turnFrom(d);
    }

private:
    float turnFrom(float wrapped);

    float total_ = 0;     // the last turn made, whole turns included
    float lastDiff_ = 0;  // the wrapped difference it was made for
};

} // namespace engine::spine
