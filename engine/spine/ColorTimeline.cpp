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

void ColorTimeline::apply(Skeleton& skeleton, float time, const TimelineMix& how) const {
    if (times_.empty()) return;
    const bool beforeFirstKey = time < times_.front();
    if (beforeFirstKey && how.layered) return;
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(slotIndex_)];
    const Color4F& setup = slot.getData().color;
    Color4F keyed = setup;
    if (!beforeFirstKey) {
        if (time >= times_.back()) {
            keyed = colors_.back();
        } else {
            size_t i = keyAtOrBefore(times_, time, how.memory);
            keyed = mix(colors_[i], colors_[i + 1], curves_.apply(i, segmentProgress(times_, i, time)));
        }
    }
    const Color4F& current = slot.getColor();
    slot.setColor({mixValue(current.r, setup.r, keyed.r, how), mixValue(current.g, setup.g, keyed.g, how),
                   mixValue(current.b, setup.b, keyed.b, how), mixValue(current.a, setup.a, keyed.a, how)});
}

} // namespace engine::spine
