// A renderer that draws nothing and remembers what it was asked to draw in the last frame,
// in order: tests read draw order, what is on screen and where.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::testing {

class RecordingRenderer : public Renderer {
public:
    struct Drawn {
        const Node* node;
        std::string texturePath;  // empty for solid fills
        Vec2 corners[4];          // world: bottom-left, bottom-right, top-left, top-right
        Color4B color;
        // Axis-aligned world box of the quad.
        Rect bounds() const;
    };

    void beginFrame() override { frame_.clear(); }
    const std::vector<Drawn>& lastFrame() const { return frame_; }
    std::vector<const Node*> drawOrder() const;
    // Position of a node in the last frame's draw order; -1 when it was not drawn.
    int indexOf(const Node* node) const;
    bool wasDrawn(const Node* node) const { return indexOf(node) >= 0; }

protected:
    void drawQuad(const QuadCommand& quad) override;

private:
    std::vector<Drawn> frame_;
};

} // namespace engine::testing
