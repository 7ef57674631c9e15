#include "engine/spine/Skin.h"

namespace engine::spine {

void Skin::addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment) {
    if (slotIndex < 0 || !attachment) return;
    if (bySlot_.size() <= static_cast<size_t>(slotIndex)) bySlot_.resize(static_cast<size_t>(slotIndex) + 1);
    auto& slot = bySlot_[static_cast<size_t>(slotIndex)][key];
    if (slot) keys_.erase(slot.get());
    keys_[attachment.get()] = key;
    slot = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& key) const {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= bySlot_.size()) return nullptr;
    const SlotMap& map = bySlot_[static_cast<size_t>(slotIndex)];
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

const std::string* Skin::findKey(int slotIndex, const Attachment* attachment) const {
    auto it = keys_.find(attachment);
    if (it == keys_.end() || getAttachment(slotIndex, it->second) != attachment) return nullptr;
    return &it->second;
}

} // namespace engine::spine
