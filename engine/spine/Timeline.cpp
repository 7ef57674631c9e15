#include "engine/spine/Timeline.h"

#include <algorithm>

namespace engine::spine {

size_t keyAtOrBefore(const std::vector<float>& times, float time) {
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

float segmentProgress(const std::vector<float>& times, size_t i, float time) {
    const float span = times[i + 1] - times[i];
    return span > 0 ? (time - times[i]) / span : 1.f;
}

namespace {

// The turn for `diff`, remembered in `memory` when the entry keeps one.
float turnBy(float diff, TurnMemory* memory) { return memory ? memory->turn(diff) : wrapDegrees(diff); }

} // namespace

float mixAngle(float current, float setup, float keyed, const TimelineMix& mix) {
    TurnMemory* holdTurn = mix.turns;
    TurnMemory* blendTurn = mix.turns ? mix.turns + 1 : nullptr;
    if (mix.layered) {
        const float strength = mix.weight * mix.hold;
        if (strength == 1) return current + wrapDegrees(keyed - current);
        return current + turnBy(keyed - current, blendTurn) * strength;
    }
    if (mix.hold == 1 && mix.weight == 1) return keyed;
    // From the setup angle both factors scale one turn: setup to keyed.
    if (mix.fromSetup) return setup + turnBy(keyed - setup, holdTurn) * (mix.hold * mix.weight);
    const float target = mix.hold == 1 ? keyed : setup + turnBy(keyed - setup, holdTurn) * mix.hold;
    if (mix.weight == 1) return target;
    return current + turnBy(target - current, blendTurn) * mix.weight;
}

} // namespace engine::spine
