// A slot of a live skeleton: which attachment it shows on its bone, and in what colour.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/spine/SlotData.h"

namespace engine::spine {

class Attachment;
class Bone;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone), color_(data.color) {}

    const SlotData& getData() const { return *data_; }
    Bone& getBone() const { return *bone_; }
    const Color4F& getColor() const { return color_; }
    void setColor(const Color4F& color) { color_ = color; }
    // Null when the slot shows nothing.
    const Attachment* getAttachment() const { return attachment_; }
    void setAttachment(const Attachment* attachment) { attachment_ = attachment; }

    // Skeleton-space vertices of the current attachment (four corners for a region, every
    // vertex for a mesh or bounding box) into `out`, two floats each; false when empty.
    bool computeWorldVertices(const std::vector<Bone>& bones, std::vector<float>& out) const;

private:
    const SlotData* data_;
    Bone* bone_;
    Color4F color_;
    const Attachment* attachment_ = nullptr;
};

} // namespace engine::spine
