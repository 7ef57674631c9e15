#include "engine/spine/Timeline.h"

#include <algorithm>

namespace engine::spine {

size_t keyAtOrBefore(const std::vector<float>& times, float time, TimelineMemory* memory) {
    const size_t count = times.size();
    if (memory) {
        // The key the search below gives: the last one at or before the time (keys are in time order).
        for (size_t i = memory->key; i < count && i <= memory->key + 1; ++i)
            if (times[i] <= time && (i + 1 == count || time < times[i + 1])) return memory->key = static_cast<uint32_t>(i);
    }
    auto it = std::upper_bound(times.begin(), times.end(), time);
    const size_t found = it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
    if (memory) memory->key = static_cast<uint32_t>(found);
    return found;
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
    TurnMemory* holdTurn = mix.memory ? &mix.memory->holdTurn : nullptr;
    TurnMemory* blendTurn = mix.memory ? &mix.memory->blendTurn : nullptr;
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
