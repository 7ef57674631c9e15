// A live skeleton: bones in their current pose, slots with what they show, the draw
// order and the current skin. Lookups by name that miss change nothing and log one line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/spine/Bone.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/Slot.h"

namespace engine::spine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& getDataPointer() const { return data_; }

    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    // Back to front.
    const std::vector<Slot*>& getDrawOrder() const { return drawOrder_; }
    void setDrawOrder(const std::vector<int>& slotIndices);
    void resetDrawOrder();
    Bone* getRootBone() { return bones_.empty() ? nullptr : &bones_.front(); }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    const Skin* getSkin() const { return skin_; }
    // Empty name: back to the default skin only. False (and one log line) when unknown.
    bool setSkin(const std::string& name);
    // Slots showing an attachment of the old skin switch to the new skin's attachment of
    // the same name (or the default skin's, or nothing); without an old skin, slots take
    // their setup attachment from the new skin where it has one.
    void setSkin(const Skin* skin);

    // The current skin first, then the default skin; null when neither has it.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const Attachment* getAttachment(const std::string& slotName, const std::string& name) const;
    // Empty attachment name empties the slot. False (and one log line) on an unknown slot
    // or attachment; the slot is then unchanged.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // The slot shows its setup attachment (through the skins), or nothing.
    void setSlotToSetupAttachment(int slotIndex);
    void updateWorldTransform();

    // Where the root sits and how the whole skeleton is scaled (negative mirrors).
    float getX() const { return x_; }
    float getY() const { return y_; }
    void setPosition(float x, float y) { x_ = x; y_ = y; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float x, float y) { scaleX_ = x; scaleY_ = y; }
    const Color4F& getColor() const { return color_; }
    void setColor(const Color4F& color) { color_ = color; }

    // Axis-aligned box around the region and mesh attachments' world vertices, in skeleton
    // space; false (and an empty box) when nothing is shown.
    bool computeBounds(Rect& bounds) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1;
    Color4F color_;
    mutable std::vector<float> scratch_;
};

} // namespace engine::spine
