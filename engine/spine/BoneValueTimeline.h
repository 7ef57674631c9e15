// Moves, scales or shears one bone with (x, y) keys. Translate and shear keys add to the
// setup values; scale keys multiply them.
#pragma once

#include "engine/spine/CurveTable.h"
#include "engine/spine/Timeline.h"

namespace engine::spine {

class BoneValueTimeline : public Timeline {
public:
    enum class Property { Translate, Scale, Shear };

    BoneValueTimeline(Property property, int boneIndex, std::vector<float> times, std::vector<float> xs,
                      std::vector<float> ys, CurveTable curves)
        : property_(property), boneIndex_(boneIndex), times_(std::move(times)), xs_(std::move(xs)),
          ys_(std::move(ys)), curves_(std::move(curves)) {}

    void apply(Skeleton& skeleton, float time, const TimelineMix& mix) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }
    PropertyKey getProperty() const override;

private:
    Property property_;
    int boneIndex_;
    std::vector<float> times_;
    std::vector<float> xs_, ys_;
    CurveTable curves_;
};

} // namespace engine::spine
