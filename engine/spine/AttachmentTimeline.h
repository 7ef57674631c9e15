// Switches what one slot shows; a key with no name empties the slot. Keys do not ease. Before
// the first key, and while the entry is mixed out, the slot shows its setup attachment.
#pragma once

#include <optional>
#include <string>

#include "engine/spine/Timeline.h"

namespace engine::spine {

class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int slotIndex, std::vector<float> times, std::vector<std::optional<std::string>> names)
        : slotIndex_(slotIndex), times_(std::move(times)), names_(std::move(names)) {}

    void apply(Skeleton& skeleton, float time, const TimelineMix& mix) const override;
    float getDuration() const override { return times_.empty() ? 0.f : times_.back(); }
    PropertyKey getProperty() const override { return {PropertyKind::Attachment, slotIndex_}; }

private:
    int slotIndex_;
    std::vector<float> times_;
    std::vector<std::optional<std::string>> names_;
};

} // namespace engine::spine
