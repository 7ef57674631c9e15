#include "engine/spine/SkeletonDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/MeshAttachment.h"
#include "engine/spine/RegionAttachment.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {
namespace {

constexpr uint32_t kOne = 1, kOneMinusSrcColor = 0x0301, kSrcAlpha = 0x0302,
                   kOneMinusSrcAlpha = 0x0303, kDstColor = 0x0306;

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Color4B vertexColour(const Color4F& skeleton, const Color4F& slot, const Color4F& attachment,
                     const Color4B& tint, bool premultiplied) {
    const float r = skeleton.r * slot.r * attachment.r * tint.r / 255.f;
    const float g = skeleton.g * slot.g * attachment.g * tint.g / 255.f;
    const float b = skeleton.b * slot.b * attachment.b * tint.b / 255.f;
    const float a = skeleton.a * slot.a * attachment.a * tint.a / 255.f;
    if (premultiplied) return Color4B(channel(r * a), channel(g * a), channel(b * a), channel(a));
    return Color4B(channel(r), channel(g), channel(b), channel(a));
}

} // namespace

BlendFunc SkeletonDrawer::blendFor(BlendMode mode, bool premultiplied) {
    switch (mode) {
    case BlendMode::Additive: return {premultiplied ? kOne : kSrcAlpha, kOne};
    case BlendMode::Multiply: return {kDstColor, kOneMinusSrcAlpha};
    case BlendMode::Screen: return {kOne, kOneMinusSrcColor};
    case BlendMode::Normal: break;
    }
    return {premultiplied ? kOne : kSrcAlpha, kOneMinusSrcAlpha};
}

void SkeletonDrawer::drawSlots(const Target& target, const Skeleton& skeleton, const Atlas* atlas,
                               const std::vector<Texture2D*>& pages) {
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() == AttachmentType::BoundingBox) continue;
        const AtlasRegion* region = nullptr;
        Color4F attachmentColour;
        if (attachment->getType() == AttachmentType::Region) {
            auto* a = static_cast<const RegionAttachment*>(attachment);
            region = a->getRegion();
            attachmentColour = a->getColor();
        } else {
            auto* a = static_cast<const MeshAttachment*>(attachment);
            region = a->getRegion();
            attachmentColour = a->getColor();
        }
        if (!region || !atlas || region->page < 0 || static_cast<size_t>(region->page) >= pages.size()) continue;
        Texture2D* texture = pages[static_cast<size_t>(region->page)];
        if (!texture) continue;
        const bool pma = atlas->getPages()[static_cast<size_t>(region->page)].premultipliedAlpha;
        const Color4B colour = vertexColour(skeleton.getColor(), slot->getColor(), attachmentColour, target.tint, pma);
        if (colour.a == 0) continue;
        const BlendFunc blend = blendFor(slot->getData().blendMode, pma);
        if (!slot->computeWorldVertices(skeleton.getBones(), vertices_)) continue;

        if (attachment->getType() == AttachmentType::Region) {
            auto* a = static_cast<const RegionAttachment*>(attachment);
            QuadCommand quad;
            quad.node = target.node;
            quad.texture = texture;
            const float px = static_cast<float>(region->x), py = static_cast<float>(region->y);
            const float pw = static_cast<float>(region->pageWidth()), ph = static_cast<float>(region->pageHeight());
            quad.textureRect = Rect(px, py, pw, ph);
            // The picture may be stored turned: give each corner of the page rectangle the
            // world point of the picture corner that lies there.
            const Vec2 pageCorners[4] = {{px, py + ph}, {px + pw, py + ph}, {px, py}, {px + pw, py}};
            const float* page = a->getPageCoords();
            for (int c = 0; c < 4; ++c) {
                int best = 0;
                float bestDistance = -1;
                for (int k = 0; k < RegionAttachment::kCorners; ++k) {
                    const float dx = page[2 * k] - pageCorners[c].x, dy = page[2 * k + 1] - pageCorners[c].y;
                    const float d = dx * dx + dy * dy;
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = k;
                    }
                }
                quad.corners[c] = target.skeletonToWorld.apply(
                    Vec2(vertices_[static_cast<size_t>(2 * best)], vertices_[static_cast<size_t>(2 * best + 1)]));
                quad.colors[c] = colour;
            }
            quad.blend = blend;
            target.renderer->addQuad(target.globalZ, quad);
            continue;
        }

        auto* mesh = static_cast<const MeshAttachment*>(attachment);
        TrianglesCommand triangles;
        triangles.node = target.node;
        triangles.texture = texture;
        triangles.blend = blend;
        const size_t count = vertices_.size() / 2;
        const std::vector<float>& page = mesh->getPageCoords();
        triangles.positions.reserve(count);
        triangles.texCoords.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            triangles.positions.push_back(target.skeletonToWorld.apply(Vec2(vertices_[2 * i], vertices_[2 * i + 1])));
            triangles.texCoords.emplace_back(page[2 * i], page[2 * i + 1]);
        }
        triangles.colors.assign(count, colour);
        triangles.indices = mesh->getTriangles();
        target.renderer->addTriangles(target.globalZ, std::move(triangles));
    }
}

void SkeletonDrawer::drawLine(const Target& target, const Vec2& from, const Vec2& to, float width,
                              const Color4B& color) {
    const Vec2 a = target.skeletonToWorld.apply(from), b = target.skeletonToWorld.apply(to);
    Vec2 along = b - a;
    const float length = along.length();
    Vec2 side = length > 0 ? Vec2(-along.y / length, along.x / length) * (width / 2) : Vec2(width / 2, 0);
    if (length <= 0) along = Vec2(0, width);  // a point shows as a small square
    QuadCommand quad;
    quad.node = target.node;
    const Vec2 start = length > 0 ? a : a - along * 0.5f;
    const Vec2 end = length > 0 ? b : a + along * 0.5f;
    quad.corners[0] = start - side;
    quad.corners[1] = end - side;
    quad.corners[2] = start + side;
    quad.corners[3] = end + side;
    for (auto& c : quad.colors) c = color;
    target.renderer->addQuad(target.globalZ, quad);
}

void SkeletonDrawer::drawSlotOutlines(const Target& target, const Skeleton& skeleton) {
    const Color4B blue(0, 0, 255, 255);
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* a = slot->getAttachment();
        if (!a || a->getType() == AttachmentType::BoundingBox) continue;
        if (!slot->computeWorldVertices(skeleton.getBones(), vertices_)) continue;
        // A region's corners in order, or a mesh's hull (all its vertices without one).
        size_t points = vertices_.size() / 2;
        if (a->getType() == AttachmentType::Mesh) {
            const int hull = static_cast<const MeshAttachment*>(a)->getHullLength();
            if (hull >= 3 && static_cast<size_t>(hull) <= points) points = static_cast<size_t>(hull);
        }
        for (size_t i = 0; i < points; ++i) {
            const size_t j = (i + 1) % points;
            drawLine(target, Vec2(vertices_[2 * i], vertices_[2 * i + 1]), Vec2(vertices_[2 * j], vertices_[2 * j + 1]),
                     1, blue);
        }
    }
}

void SkeletonDrawer::drawBones(const Target& target, const Skeleton& skeleton) {
    const Color4B red(255, 0, 0, 255), joint(0, 0, 255, 255);
    for (const Bone& bone : skeleton.getBones()) {
        const Vec2 origin(bone.getWorldX(), bone.getWorldY());
        const float length = bone.getData().length;
        drawLine(target, origin, bone.localToWorld(Vec2(length, 0)), 2, red);
        drawLine(target, origin, origin, 4, joint);
    }
}

} // namespace engine::spine
