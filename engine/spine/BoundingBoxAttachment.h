// An invisible polygon for hit tests, fixed to a bone or weighted like a mesh.
#pragma once

#include "engine/spine/VertexAttachment.h"

namespace engine::spine {

class BoundingBoxAttachment : public VertexAttachment {
public:
    BoundingBoxAttachment(std::string name, int vertexCount, std::vector<int> bones, std::vector<float> vertices)
        : VertexAttachment(std::move(name), AttachmentType::BoundingBox, vertexCount, std::move(bones),
                           std::move(vertices)) {}
};

} // namespace engine::spine
