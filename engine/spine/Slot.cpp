#include "engine/spine/Slot.h"

#include "engine/spine/RegionAttachment.h"
#include "engine/spine/VertexAttachment.h"

namespace engine::spine {

bool Slot::computeWorldVertices(const std::vector<Bone>& bones, std::vector<float>& out) const {
    out.clear();
    if (!attachment_) return false;
    if (attachment_->getType() == AttachmentType::Region) {
        out.resize(2 * RegionAttachment::kCorners);
        static_cast<const RegionAttachment*>(attachment_)->computeWorldVertices(*bone_, out.data());
        return true;
    }
    const auto* vertices = static_cast<const VertexAttachment*>(attachment_);
    out.resize(static_cast<size_t>(vertices->getWorldVerticesLength()));
    vertices->computeWorldVertices(*this, bones, out.data());
    return !out.empty();
}

} // namespace engine::spine
