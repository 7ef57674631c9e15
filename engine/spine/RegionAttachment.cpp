#include "engine/spine/RegionAttachment.h"

#include <cmath>

#include "engine/spine/AtlasRegion.h"
#include "engine/spine/Bone.h"

namespace engine::spine {

RegionAttachment::RegionAttachment(std::string name, std::string path, const Placement& placement,
                                   const Color4F& color, const AtlasRegion* region)
    : Attachment(std::move(name), AttachmentType::Region), path_(std::move(path)),
      placement_(placement), color_(color), region_(region) {
    // The part of the original image that was packed, as fractions of the original:
    // s grows to the right, t downward.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (region_ && region_->originalWidth > 0 && region_->originalHeight > 0) {
        const float ow = static_cast<float>(region_->originalWidth);
        const float oh = static_cast<float>(region_->originalHeight);
        const float top = static_cast<float>(region_->originalHeight - region_->height - region_->offsetY);
        s0 = static_cast<float>(region_->offsetX) / ow;
        s1 = static_cast<float>(region_->offsetX + region_->width) / ow;
        t0 = top / oh;
        t1 = (top + static_cast<float>(region_->height)) / oh;
    }
    const float s[4] = {s0, s1, s1, s0};
    const float t[4] = {t1, t1, t0, t0};
    const float radians = placement_.rotation * 3.14159265358979f / 180.f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    for (int i = 0; i < kCorners; ++i) {
        const float lx = (s[i] - 0.5f) * placement_.width * placement_.scaleX;
        const float ly = (0.5f - t[i]) * placement_.height * placement_.scaleY;
        offsets_[2 * i] = placement_.x + lx * cosR - ly * sinR;
        offsets_[2 * i + 1] = placement_.y + lx * sinR + ly * cosR;
        if (region_) {
            region_->originalToPage(s[i], t[i], pageCoords_[2 * i], pageCoords_[2 * i + 1]);
        } else {
            pageCoords_[2 * i] = pageCoords_[2 * i + 1] = 0;
        }
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
    const float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
    const float x = bone.getWorldX(), y = bone.getWorldY();
    for (int i = 0; i < 2 * kCorners; i += 2) {
        const float ox = offsets_[i], oy = offsets_[i + 1];
        out[i] = a * ox + b * oy + x;
        out[i + 1] = c * ox + d * oy + y;
    }
}

} // namespace engine::spine
