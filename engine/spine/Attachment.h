// Something a slot can show: a textured quad, a textured mesh or an invisible polygon.
// Attachments belong to a skin and are shared by every skeleton made from the same data.
#pragma once

#include <string>

namespace engine::spine {

enum class AttachmentType { Region, Mesh, BoundingBox };

class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return name_; }
    AttachmentType getType() const { return type_; }

protected:
    Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}

private:
    std::string name_;
    AttachmentType type_;
};

} // namespace engine::spine
