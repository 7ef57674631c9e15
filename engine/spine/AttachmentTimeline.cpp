#include "engine/spine/AttachmentTimeline.h"

#include "engine/spine/Skeleton.h"
#include "engine/spine/Slot.h"

namespace engine::spine {

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (times_.empty() || time < times_.front()) return;
    const std::optional<std::string>& name = names_[keyAtOrBefore(times_, time)];
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(slotIndex_)];
    if (!name) {
        slot.setAttachment(nullptr);
        return;
    }
    // A name the skins do not have leaves the slot empty, as the editor shows it.
    slot.setAttachment(skeleton.getAttachment(slotIndex_, *name));
}

} // namespace engine::spine
