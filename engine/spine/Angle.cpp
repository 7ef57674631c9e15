#include "engine/spine/Angle.h"

namespace engine::spine {
namespace {

float sign(float x) { return x > 0 ? 1.f : (x < 0 ? -1.f : 0.f); }

} // namespace

float TurnMemory::turnFrom(float d) {
    if (d == 0) {
        lastDiff_ = 0;
        return total_;
    }
    float before = total_;
    const bool positive = d > 0;
    bool forward = before >= 0;
    // The difference changed sign near 0: the angles met, so the short way may change side.
    // (A change of sign near ±180 is the wrap, and the direction is kept.)
    if (sign(lastDiff_) != sign(d) && std::fabs(lastDiff_) <= 90) {
        // Meeting after more than half a turn ends that turn whole.
        if (std::fabs(before) > 180) before += 360 * sign(before);
        forward = positive;
    }
    // Whole turns made so far stay; the rest follows the new difference in the kept direction.
    const float wholeTurns = std::fabs(before) < 360 ? 0.f : before - std::fmod(before, 360.f);
    float next = d + wholeTurns;
    if (forward != positive) next += 360 * sign(before);
    total_ = next;
    lastDiff_ = d;
    return next;
}

} // namespace engine::spine
