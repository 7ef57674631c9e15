// A picture from the atlas placed on a bone: a quad with its own offset, turn and scale.
#pragma once

#include "engine/base/Color.h"
#include "engine/spine/Attachment.h"

namespace engine::spine {

class Bone;
struct AtlasRegion;

class RegionAttachment : public Attachment {
public:
    // Corners in this order: bottom-left, bottom-right, top-right, top-left of the picture.
    static constexpr int kCorners = 4;

    struct Placement {
        float x = 0, y = 0, rotation = 0;  // in the bone's space, degrees counter-clockwise
        float scaleX = 1, scaleY = 1;
        float width = 0, height = 0;       // size of the original image in skeleton units
    };

    RegionAttachment(std::string name, std::string path, const Placement& placement,
                     const Color4F& color, const AtlasRegion* region);

    const std::string& getPath() const { return path_; }
    const Placement& getPlacement() const { return placement_; }
    const Color4F& getColor() const { return color_; }
    // Null when the atlas has no such region: the attachment then has bounds but no picture.
    const AtlasRegion* getRegion() const { return region_; }

    // Eight floats: x, y of each corner in skeleton space.
    void computeWorldVertices(const Bone& bone, float* out) const;
    // Eight floats: the same corners on the atlas page, in pixels (y down).
    const float* getPageCoords() const { return pageCoords_; }

private:
    std::string path_;
    Placement placement_;
    Color4F color_;
    const AtlasRegion* region_;
    float offsets_[8];     // corners in the bone's space
    float pageCoords_[8];
};

} // namespace engine::spine
