#include "engine/testing/RecordingRenderer.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine::testing {

Rect RecordingRenderer::Drawn::bounds() const {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void RecordingRenderer::drawQuad(const QuadCommand& quad) {
    Drawn d{quad.node, quad.texture ? quad.texture->getPath() : std::string(), {}, quad.colors[0]};
    for (int i = 0; i < 4; ++i) d.corners[i] = quad.corners[i];
    frame_.push_back(d);
}

std::vector<const Node*> RecordingRenderer::drawOrder() const {
    std::vector<const Node*> order;
    for (const Drawn& d : frame_) order.push_back(d.node);
    return order;
}

int RecordingRenderer::indexOf(const Node* node) const {
    for (size_t i = 0; i < frame_.size(); ++i)
        if (frame_[i].node == node) return static_cast<int>(i);
    return -1;
}

} // namespace engine::testing
