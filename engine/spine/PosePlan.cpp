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

const std::vector<std::vector<TimelineStep>>& PosePlan::steps(const std::vector<Item>& items, size_t bones,
                                                              size_t slots) {
    auto same = [&](const Arrangement& a) { return a.bones == bones && a.slots == slots && a.items == items; };
    size_t found = 0;
    while (found < kept_.size() && !same(kept_[found])) ++found;
    if (found == kept_.size()) {
        if (kept_.size() < kKept) kept_.emplace_back();
        found = kept_.size() - 1;  // the one used longest ago makes way
        Arrangement& a = kept_[found];
        a.items = items;
        a.bones = bones;
        a.slots = slots;
        a.rebuild(poser_);
    }
    std::rotate(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(found), kept_.begin() + static_cast<std::ptrdiff_t>(found) + 1);
    return kept_.front().steps;
}

void PosePlan::Arrangement::rebuild(std::vector<int>& poser) {
    poser.assign(kPropertyKinds * std::max<size_t>({bones, slots, 1}), -1);
    steps.resize(items.size());
    for (size_t q = 0; q < items.size(); ++q) {
        const Item& item = items[q];
        const std::vector<PropertyKey>& keys = item.animation->getProperties();
        std::vector<TimelineStep>& itemSteps = steps[q];
        itemSteps.assign(keys.size(), TimelineStep{TimelineMode::Skip, 0});
        for (size_t k = 0; k < keys.size(); ++k) {
            const PropertyKey key = keys[k];
            if (!inRange(key, bones, slots)) continue;
            int& first = poser[propertySlot(key)];
            TimelineMode mode = TimelineMode::FromSetup;
            if (first < 0) {
                first = item.track;
            } else {
                // What an entry being mixed out would switch, a lower track or older entry decides.
                if (item.newer > 0 && key.isDiscrete()) continue;
                mode = first < item.track ? TimelineMode::OverLowerTrack : TimelineMode::OverOlder;
            }
            itemSteps[k] = TimelineStep{mode, unkeyedByNewer(q, key)};
        }
    }
}

uint32_t PosePlan::Arrangement::unkeyedByNewer(size_t q, PropertyKey key) const {
    uint32_t mask = 0;
    const size_t newer = std::min(items[q].newer, kMaxNewer);
    for (size_t n = 1; n <= newer; ++n)
        if (!items[q + n].animation->keys(key)) mask |= uint32_t{1} << (n - 1);
    return mask;
}

} // namespace engine::spine
