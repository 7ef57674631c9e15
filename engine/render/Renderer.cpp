#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

Renderer::~Renderer() = default;

void Renderer::addQuad(float globalZ, const QuadCommand& quad) {
    queue_.push_back({globalZ, false, quad, {}});
}

void Renderer::addCustom(float globalZ, const Node* node, std::function<void(Renderer&)> draw) {
    QuadCommand owner;
    owner.node = node;
    queue_.push_back({globalZ, true, owner, std::move(draw)});
}

void Renderer::addTriangles(float globalZ, TrianglesCommand triangles) {
    const Node* node = triangles.node;
    addCustom(globalZ, node, [t = std::move(triangles)](Renderer& r) { r.drawTriangles(t); });
}

void Renderer::render() {
    std::vector<Command> commands;
    commands.swap(queue_);
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    for (auto& c : commands) {
        if (c.custom) {
            if (c.draw) c.draw(*this);
        } else {
            drawQuad(c.quad);
        }
    }
}

} // namespace engine
