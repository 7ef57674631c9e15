#include "engine/spine/VertexAttachment.h"

#include "engine/spine/Bone.h"
#include "engine/spine/Slot.h"

namespace engine::spine {

void VertexAttachment::computeWorldVertices(const Slot& slot, const std::vector<Bone>& bones,
                                            float* out) const {
    if (bones_.empty()) {
        const Bone& bone = slot.getBone();
        const float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
        const float x = bone.getWorldX(), y = bone.getWorldY();
        for (int i = 0; i < 2 * vertexCount_; i += 2) {
            const float vx = vertices_[i], vy = vertices_[i + 1];
            out[i] = a * vx + b * vy + x;
            out[i + 1] = c * vx + d * vy + y;
        }
        return;
    }
    // The loader checked the layout, so the counts and indices are in range here.
    size_t bi = 0, vi = 0;
    for (int i = 0; i < 2 * vertexCount_; i += 2) {
        float wx = 0, wy = 0;
        const int count = bones_[bi++];
        for (int k = 0; k < count; ++k, vi += 3) {
            const Bone& bone = bones[static_cast<size_t>(bones_[bi++])];
            const float vx = vertices_[vi], vy = vertices_[vi + 1], weight = vertices_[vi + 2];
            wx += (bone.getA() * vx + bone.getB() * vy + bone.getWorldX()) * weight;
            wy += (bone.getC() * vx + bone.getD() * vy + bone.getWorldY()) * weight;
        }
        out[i] = wx;
        out[i + 1] = wy;
    }
}

} // namespace engine::spine
