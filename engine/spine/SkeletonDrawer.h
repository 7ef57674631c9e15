// Turns a posed skeleton into render commands: region attachments as quads, meshes as
// triangles, each with its slot's blend mode and colour; and the debug overlays (slot
// outlines, bones as lines).
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/spine/SlotData.h"

namespace engine {
class Node;
class Renderer;
class Texture2D;
} // namespace engine

namespace engine::spine {

class Atlas;
class Skeleton;

class SkeletonDrawer {
public:
    struct Target {
        Renderer* renderer = nullptr;
        const Node* node = nullptr;
        float globalZ = 0;
        AffineTransform skeletonToWorld;
        Color4B tint = Color4B::WHITE;  // the node's displayed colour and opacity
    };

    // `pages` holds one texture (or null) per atlas page.
    void drawSlots(const Target& target, const Skeleton& skeleton, const Atlas* atlas,
                   const std::vector<Texture2D*>& pages);
    void drawSlotOutlines(const Target& target, const Skeleton& skeleton);
    void drawBones(const Target& target, const Skeleton& skeleton);

    // The GL blend factors of a slot blend mode, for straight or premultiplied pictures.
    static BlendFunc blendFor(BlendMode mode, bool premultiplied);

private:
    void drawLine(const Target& target, const Vec2& from, const Vec2& to, float width, const Color4B& color);
    std::vector<float> vertices_;
};

} // namespace engine::spine
