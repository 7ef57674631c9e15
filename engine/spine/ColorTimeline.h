// Tints one slot with RGBA keys.
#pragma once

#include "engine/base/Color.h"
#include "engine/spine/CurveTable.h"
#include "engine/spine/Timeline.h"

namespace engine::spine {

class ColorTimeline : public Timeline {
public:
    ColorTimeline(int slotIndex, std::vector<float> times, std::vector<Color4F> colors, CurveTable curves)
        : slotIndex_(slotIndex), times_(std::move(times)), colors_(std::move(colors)), curves_(std::move(curves)) {}

    void apply(Skeleton& skeleton, float time, const TimelineMix& mix) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }
    PropertyKey getProperty() const override { return {PropertyKind::Color, slotIndex_}; }

private:
    int slotIndex_;
    std::vector<float> times_;
    std::vector<Color4F> colors_;
    CurveTable curves_;
};

} // namespace engine::spine
