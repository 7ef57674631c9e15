// Reorders the slots; each key holds the full order (slot indices, back to front) or
// nothing for the setup order.
#pragma once

#include <optional>

#include "engine/spine/Timeline.h"

namespace engine::spine {

class DrawOrderTimeline : public Timeline {
public:
    DrawOrderTimeline(std::vector<float> times, std::vector<std::optional<std::vector<int>>> orders)
        : times_(std::move(times)), orders_(std::move(orders)) {}

    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }

    // Builds a full order from the file's (slot, offset) moves, given in slot order. Returns
    // false when the moves collide or leave the slot range.
    static bool orderFromOffsets(int slotCount, const std::vector<std::pair<int, int>>& moves,
                                 std::vector<int>& order);

private:
    std::vector<float> times_;
    std::vector<std::optional<std::vector<int>>> orders_;
};

} // namespace engine::spine
