// Reorders the slots; each key holds the full order (slot indices, back to front) or
// nothing for the setup order. Before the first key, and while the entry is mixed out, the
// setup order holds.
#pragma once

#include <optional>

#include "engine/spine/Timeline.h"

namespace engine::spine {

class DrawOrderTimeline : public Timeline {
public:
    DrawOrderTimeline(std::vector<float> times, std::vector<std::optional<std::vector<int>>> orders)
        : times_(std::move(times)), orders_(std::move(orders)) {}

    void apply(Skeleton& skeleton, float time, const TimelineMix& mix) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }
    PropertyKey getProperty() const override { return {PropertyKind::DrawOrder, 0}; }

    // Builds a full order from the file's (slot, offset) moves, given in slot order. Returns
    // false when the moves collide or leave the slot range.
    static bool orderFromOffsets(int slotCount, const std::vector<std::pair<int, int>>& moves,
                                 std::vector<int>& order);

private:
    std::vector<float> times_;
    std::vector<std::optional<std::vector<int>>> orders_;
};

} // namespace engine::spine
