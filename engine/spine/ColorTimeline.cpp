#include "engine/spine/ColorTimeline.h"

#include "engine/spine/Skeleton.h"
#include "engine/spine/Slot.h"

namespace engine::spine {
namespace {

Color4F mix(const Color4F& from, const Color4F& to, float p) {
    return {from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p, from.b + (to.b - from.b) * p,
            from.a + (to.a - from.a) * p};
}

} // namespace

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (times_.empty() || time < times_.front()) return;
    Color4F target;
    if (time >= times_.back()) {
        target = colors_.back();
    } else {
        size_t i = keyAtOrBefore(times_, time);
        target = mix(colors_[i], colors_[i + 1], curves_.apply(i, segmentProgress(times_, i, time)));
    }
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(slotIndex_)];
    slot.setColor(alpha >= 1 ? target : mix(slot.getColor(), target, alpha));
}

} // namespace engine::spine
