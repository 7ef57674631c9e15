#include "engine/spine/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/spine/Attachment.h"

namespace engine::spine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    const auto& boneData = data_->getBones();
    bones_.reserve(boneData.size());  // bones point at their parents: never reallocate
    for (const BoneData& bd : boneData)
        bones_.emplace_back(bd, bd.parent >= 0 ? &bones_[static_cast<size_t>(bd.parent)] : nullptr);
    const auto& slotData = data_->getSlots();
    slots_.reserve(slotData.size());
    for (const SlotData& sd : slotData) slots_.emplace_back(sd, bones_[static_cast<size_t>(sd.bone)]);
    resetDrawOrder();
    setSlotsToSetupPose();
    updateWorldTransform();
}

void Skeleton::setDrawOrder(const std::vector<int>& slotIndices) {
    if (slotIndices.size() != slots_.size()) return;
    for (size_t i = 0; i < slotIndices.size(); ++i) drawOrder_[i] = &slots_[static_cast<size_t>(slotIndices[i])];
}

void Skeleton::resetDrawOrder() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) drawOrder_[i] = &slots_[i];
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = data_->findBoneIndex(name);
    if (i < 0) {
        log("spine: no bone '%s'", name.c_str());
        return nullptr;
    }
    return &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlotIndex(name);
    if (i < 0) {
        log("spine: no slot '%s'", name.c_str());
        return nullptr;
    }
    return &slots_[static_cast<size_t>(i)];
}

bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        setSkin(static_cast<const Skin*>(nullptr));
        return true;
    }
    const Skin* skin = data_->findSkin(name);
    if (!skin) {
        log("spine: no skin '%s'", name.c_str());
        return false;
    }
    setSkin(skin);
    return true;
}

void Skeleton::setSkin(const Skin* skin) {
    if (skin == skin_) return;
    const Skin* defaultSkin = data_->getDefaultSkin();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        const int index = static_cast<int>(i);
        const Attachment* shown = slot.getAttachment();
        if (skin_) {
            const std::string* key = skin_->findKey(index, shown);
            if (!key) continue;
            const Attachment* next = skin ? skin->getAttachment(index, *key) : nullptr;
            if (!next && defaultSkin) next = defaultSkin->getAttachment(index, *key);
            slot.setAttachment(next);
        } else if (skin) {
            const std::string& setupName = slot.getData().attachmentName;
            if (setupName.empty()) continue;
            if (const Attachment* next = skin->getAttachment(index, setupName)) slot.setAttachment(next);
        }
    }
    skin_ = skin;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (skin_) {
        if (const Attachment* a = skin_->getAttachment(slotIndex, name)) return a;
    }
    const Skin* defaultSkin = data_->getDefaultSkin();
    return defaultSkin ? defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

const Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& name) const {
    int i = data_->findSlotIndex(slotName);
    return i < 0 ? nullptr : getAttachment(i, name);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int i = data_->findSlotIndex(slotName);
    if (i < 0) {
        log("spine: no slot '%s'", slotName.c_str());
        return false;
    }
    Slot& slot = slots_[static_cast<size_t>(i)];
    if (attachmentName.empty()) {
        slot.setAttachment(nullptr);
        return true;
    }
    const Attachment* attachment = getAttachment(i, attachmentName);
    if (!attachment) {
        log("spine: no attachment '%s' for slot '%s'", attachmentName.c_str(), slotName.c_str());
        return false;
    }
    slot.setAttachment(attachment);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    resetDrawOrder();
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].setColor(slots_[i].getData().color);
        setSlotToSetupAttachment(static_cast<int>(i));
    }
}

void Skeleton::setSlotToSetupAttachment(int slotIndex) {
    Slot& slot = slots_[static_cast<size_t>(slotIndex)];
    const std::string& name = slot.getData().attachmentName;
    slot.setAttachment(name.empty() ? nullptr : getAttachment(slotIndex, name));
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) bone.updateWorldTransform(x_, y_, scaleX_, scaleY_);
}

bool Skeleton::computeBounds(Rect& bounds) const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Slot* slot : drawOrder_) {
        const Attachment* a = slot->getAttachment();
        if (!a || a->getType() == AttachmentType::BoundingBox) continue;
        if (!slot->computeWorldVertices(bones_, scratch_)) continue;
        for (size_t i = 0; i + 1 < scratch_.size(); i += 2) {
            minX = std::min(minX, scratch_[i]);
            maxX = std::max(maxX, scratch_[i]);
            minY = std::min(minY, scratch_[i + 1]);
            maxY = std::max(maxY, scratch_[i + 1]);
        }
        any = true;
    }
    bounds = any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
    return any;
}

} // namespace engine::spine
