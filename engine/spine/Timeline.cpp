#include "engine/spine/Timeline.h"

#include <algorithm>

#include "engine/spine/RotateTimeline.h"

namespace engine::spine {

size_t keyAtOrBefore(const std::vector<float>& times, float time) {
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

float segmentProgress(const std::vector<float>& times, size_t i, float time) {
    const float span = times[i + 1] - times[i];
    return span > 0 ? (time - times[i]) / span : 1.f;
}

float mixValue(float current, float setup, float keyed, const TimelineMix& mix) {
    if (mix.layered) return current + (keyed - current) * (mix.weight * mix.hold);
    // Full strength gives the keyed value itself, not one rounded through the setup value.
    const float target = mix.hold == 1 ? keyed : setup + (keyed - setup) * mix.hold;
    if (mix.weight == 1) return target;
    const float start = mix.fromSetup ? setup : current;
    return start + (target - start) * mix.weight;
}

float mixAngle(float current, float setup, float keyed, const TimelineMix& mix) {
    if (mix.layered) return current + wrapDegrees(keyed - current) * (mix.weight * mix.hold);
    const float target = mix.hold == 1 ? keyed : setup + (keyed - setup) * mix.hold;
    if (mix.weight == 1) return target;
    if (mix.fromSetup) return setup + (target - setup) * mix.weight;
    return current + wrapDegrees(target - current) * mix.weight;
}

} // namespace engine::spine
