#include "engine/spine/PosePlan.h"

#include <algorithm>

#include "engine/spine/Animation.h"

namespace engine::spine {
namespace {

// Dense index of a property: its bone or slot, then its kind (the draw order is slot 0's).
constexpr size_t kPropertyKinds = 7;
size_t propertySlot(PropertyKey key) {
    return static_cast<size_t>(key.index) * kPropertyKinds + static_cast<size_t>(key.kind);
}

bool inRange(PropertyKey key, size_t bones, size_t slots) {
    if (key.index < 0) return false;
    switch (key.kind) {
    case PropertyKind::Rotate:
    case PropertyKind::Translate:
    case PropertyKind::Scale:
    case PropertyKind::Shear: return static_cast<size_t>(key.index) < bones;
    case PropertyKind::Color:
    case PropertyKind::Attachment: return static_cast<size_t>(key.index) < slots;
    case PropertyKind::DrawOrder: break;
    }
    return key.index == 0;
}

} // namespace

const std::vector<std::vector<TimelineMode>>& PosePlan::modes(const std::vector<Item>& items, size_t bones,
                                                               size_t slots) {
    if (items != items_ || bones != bones_ || slots != slots_) {
        items_ = items;
        bones_ = bones;
        slots_ = slots;
        rebuild(bones, slots);
    }
    return modes_;
}

void PosePlan::rebuild(size_t bones, size_t slots) {
    poser_.assign(kPropertyKinds * std::max<size_t>({bones, slots, 1}), -1);
    modes_.resize(items_.size());
    for (size_t q = 0; q < items_.size(); ++q) {
        const Item& item = items_[q];
        const std::vector<PropertyKey>& keys = item.animation->getProperties();
        std::vector<TimelineMode>& modes = modes_[q];
        modes.assign(keys.size(), TimelineMode::Skip);
        for (size_t k = 0; k < keys.size(); ++k) {
            const PropertyKey key = keys[k];
            if (!inRange(key, bones, slots)) continue;
            int& poser = poser_[propertySlot(key)];
            if (poser < 0) {
                poser = item.track;
                modes[k] = TimelineMode::FromSetup;
                continue;
            }
            // What an entry being mixed out would switch, a lower track or older entry decides.
            if (item.newer > 0 && key.isDiscrete()) continue;
            modes[k] = poser < item.track ? TimelineMode::OverLowerTrack : TimelineMode::OverOlder;
        }
    }
}

} // namespace engine::spine
