// A named set of attachments, keyed by slot and the name the skin gives them (which may
// differ from the attachment's own name). A skeleton looks in its current skin first and
// then in the data's default skin.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/spine/Attachment.h"

namespace engine::spine {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    // Replaces an attachment with the same slot and key.
    void addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment);
    const Attachment* getAttachment(int slotIndex, const std::string& key) const;
    // The key under which this skin holds `attachment` for that slot; null when it does not.
    const std::string* findKey(int slotIndex, const Attachment* attachment) const;
    size_t getAttachmentCount() const { return keys_.size(); }

private:
    using SlotMap = std::unordered_map<std::string, std::unique_ptr<Attachment>>;
    std::string name_;
    std::vector<SlotMap> bySlot_;
    std::unordered_map<const Attachment*, std::string> keys_;
};

} // namespace engine::spine
