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
struct TurnMemory {
    float total = 0;     // the last turn made, whole turns included
    float lastDiff = 0;  // the wrapped difference it was made for

    // The turn to make for the difference `diff` (degrees, any range).
    float turn(float diff);
};

} // namespace engine::spine
