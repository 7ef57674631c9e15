#include "engine/spine/DrawOrderTimeline.h"

#include "engine/spine/Skeleton.h"

namespace engine::spine {

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, const TimelineMix& mix) const {
    if (times_.empty()) return;
    const bool beforeFirstKey = time < times_.front();
    if (beforeFirstKey && mix.layered) return;
    if (beforeFirstKey || mix.mixingOut) {
        skeleton.resetDrawOrder();
        return;
    }
    const auto& order = orders_[keyAtOrBefore(times_, time, mix.memory)];
    if (order) skeleton.setDrawOrder(*order);
    else skeleton.resetDrawOrder();
}

bool DrawOrderTimeline::orderFromOffsets(int slotCount, const std::vector<std::pair<int, int>>& moves,
                                         std::vector<int>& order) {
    order.assign(static_cast<size_t>(slotCount), -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const auto& [slot, offset] : moves) {
        if (slot < original || slot >= slotCount) return false;
        while (original != slot) unchanged.push_back(original++);
        const long target = static_cast<long>(original) + offset;
        if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1) return false;
        order[static_cast<size_t>(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    // Slots that did not move fill the gaps, keeping their relative order.
    for (int i = slotCount - 1; i >= 0; --i) {
        if (order[static_cast<size_t>(i)] != -1) continue;
        if (unchanged.empty()) return false;
        order[static_cast<size_t>(i)] = unchanged.back();
        unchanged.pop_back();
    }
    return true;
}

} // namespace engine::spine
