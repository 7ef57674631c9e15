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

} // namespace engine::spine
