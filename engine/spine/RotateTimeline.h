// Turns one bone; key values are degrees added to the bone's setup rotation. Between keys
// the bone takes the shorter way round.
#pragma once

#include "engine/spine/Angle.h"
#include "engine/spine/CurveTable.h"
#include "engine/spine/Timeline.h"

namespace engine::spine {

class RotateTimeline : public Timeline {
public:
    RotateTimeline(int boneIndex, std::vector<float> times, std::vector<float> angles, CurveTable curves)
        : boneIndex_(boneIndex), times_(std::move(times)), angles_(std::move(angles)), curves_(std::move(curves)) {}

    void apply(Skeleton& skeleton, float time, const TimelineMix& mix) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }
    PropertyKey getProperty() const override { return {PropertyKind::Rotate, boneIndex_}; }
    // The keyed angle (relative to setup) at `time`, for time at or after the first key.
    float valueAt(float time, TimelineMemory* memory = nullptr) const;

private:
    int boneIndex_;
    std::vector<float> times_;
    std::vector<float> angles_;
    CurveTable curves_;
};

} // namespace engine::spine
