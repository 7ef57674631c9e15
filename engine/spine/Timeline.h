// A sequence of keys that poses one property of a skeleton over time.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::spine {

class Skeleton;

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at `time`, blending from its current pose by `alpha` (1 = fully).
    // Before the first key the timeline leaves the skeleton as it is.
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
    // Time of the last key.
    virtual float getDuration() const = 0;
};

// Index of the last key whose time is not after `time`; the caller has checked that
// `time` is at or after the first key.
size_t keyAtOrBefore(const std::vector<float>& times, float time);
// Linear progress through the segment starting at key `i`.
float segmentProgress(const std::vector<float>& times, size_t i, float time);

} // namespace engine::spine
