// An attachment made of vertices, either fixed to the slot's bone or weighted over several
// bones. Weighted layout: for each vertex, the number of bones n, then n bone indices in
// `bones`, and n triples (x, y, weight) in `vertices`, each in that bone's space.
#pragma once

#include <vector>

#include "engine/spine/Attachment.h"

namespace engine::spine {

class Bone;
class Slot;

class VertexAttachment : public Attachment {
public:
    int getVertexCount() const { return vertexCount_; }
    // Floats that computeWorldVertices writes: two per vertex.
    int getWorldVerticesLength() const { return 2 * vertexCount_; }
    bool isWeighted() const { return !bones_.empty(); }
    const std::vector<int>& getBones() const { return bones_; }
    const std::vector<float>& getVertices() const { return vertices_; }

    // Skeleton-space positions; `bones` are the skeleton's bones (used when weighted).
    void computeWorldVertices(const Slot& slot, const std::vector<Bone>& bones, float* out) const;

protected:
    VertexAttachment(std::string name, AttachmentType type, int vertexCount, std::vector<int> bones,
                     std::vector<float> vertices)
        : Attachment(std::move(name), type), vertexCount_(vertexCount), bones_(std::move(bones)),
          vertices_(std::move(vertices)) {}

private:
    int vertexCount_;
    std::vector<int> bones_;
    std::vector<float> vertices_;
};

} // namespace engine::spine
