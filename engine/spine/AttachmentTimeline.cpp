#include "engine/spine/AttachmentTimeline.h"

#include "engine/spine/Skeleton.h"
#include "engine/spine/Slot.h"

namespace engine::spine {

void AttachmentTimeline::apply(Skeleton& skeleton, float time, const TimelineMix& mix) const {
    if (times_.empty()) return;
    const bool beforeFirstKey = time < times_.front();
    if (beforeFirstKey && mix.layered) return;
    if (beforeFirstKey || mix.mixingOut) {
        skeleton.setSlotToSetupAttachment(slotIndex_);
        return;
    }
    const std::optional<std::string>& name = names_[keyAtOrBefore(times_, time, mix.memory)];
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(slotIndex_)];
    if (!name) {
        slot.setAttachment(nullptr);
        return;
    }
    // A name the skins do not have leaves the slot empty, as the editor shows it.
    slot.setAttachment(skeleton.getAttachment(slotIndex_, *name));
}

} // namespace engine::spine
