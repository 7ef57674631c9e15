// Switches what one slot shows; a key with no name empties the slot. Keys do not ease.
#pragma once

#include <optional>
#include <string>

#include "engine/spine/Timeline.h"

namespace engine::spine {

class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int slotIndex, std::vector<float> times, std::vector<std::optional<std::string>> names)
        : slotIndex_(slotIndex), times_(std::move(times)), names_(std::move(names)) {}

    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }

private:
    int slotIndex_;
    std::vector<float> times_;
    std::vector<std::optional<std::string>> names_;
};

} // namespace engine::spine
