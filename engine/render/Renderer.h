// The drawing interface the scene graph talks to. Nodes queue commands while the director
// visits the tree; render() plays them back sorted by global z (stable, so equal global z keep
// the visit order: parents before children, negative local z below their parent). A backend
// (the software renderer, a window) implements the primitive draws; tests use a recording one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Texture2D;

// One textured (or, with no texture, solid) quad in world coordinates.
struct QuadCommand {
    const Node* node = nullptr;     // who asked, for recorders and debugging
    Texture2D* texture = nullptr;   // null: a solid colour fill
    Rect textureRect;               // in texture pixels; wider than the texture tiles it
    // The picture lies turned a quarter clockwise in the texture: it covers textureRect.height x
    // textureRect.width texels from textureRect.origin, while textureRect keeps the upright size.
    bool rotated = false;
    bool flippedX = false;
    bool flippedY = false;
    // Corners in world space: bottom-left, bottom-right, top-left, top-right.
    Vec2 corners[4];
    Color4B colors[4];              // per corner, opacity already folded into alpha
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

// Textured triangles in world coordinates (skeleton meshes).
struct TrianglesCommand {
    const Node* node = nullptr;
    Texture2D* texture = nullptr;
    std::vector<Vec2> positions;    // world
    std::vector<Vec2> texCoords;    // texture pixels, y down; one per position
    std::vector<Color4B> colors;    // one per position, opacity folded into alpha
    std::vector<uint16_t> indices;  // three per triangle
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

class Renderer {
public:
    virtual ~Renderer();

    // Director hooks around one frame's drawing.
    virtual void beginFrame() {}
    virtual void endFrame() {}

    void addQuad(float globalZ, const QuadCommand& quad);
    // Arbitrary drawing at its place in the order (render targets, clipping, meshes).
    void addCustom(float globalZ, const Node* node, std::function<void(Renderer&)> draw);
    // Queued like a custom command; a backend without triangle drawing skips it.
    void addTriangles(float globalZ, TrianglesCommand triangles);
    // Plays the queued commands in order and empties the queue.
    void render();
    size_t queuedCommandCount() const { return queue_.size(); }

protected:
    virtual void drawQuad(const QuadCommand& quad) = 0;
    virtual void drawTriangles(const TrianglesCommand&) {}

private:
    struct Command {
        float globalZ;
        bool custom;
        QuadCommand quad;
        std::function<void(Renderer&)> draw;
    };
    std::vector<Command> queue_;
};

} // namespace engine
