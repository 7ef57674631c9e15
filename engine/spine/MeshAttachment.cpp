#include "engine/spine/MeshAttachment.h"

#include "engine/spine/AtlasRegion.h"

namespace engine::spine {

MeshAttachment::MeshAttachment(std::string name, std::string path, Geometry geometry,
                               const Color4F& color, const AtlasRegion* region)
    : VertexAttachment(std::move(name), AttachmentType::Mesh, geometry.vertexCount,
                       std::move(geometry.bones), std::move(geometry.vertices)),
      path_(std::move(path)), color_(color), region_(region),
      regionUVs_(std::move(geometry.regionUVs)), triangles_(std::move(geometry.triangles)),
      hullLength_(geometry.hullLength), width_(geometry.width), height_(geometry.height) {
    pageCoords_.assign(regionUVs_.size(), 0.f);
    if (!region_) return;
    for (size_t i = 0; i + 1 < regionUVs_.size(); i += 2)
        region_->originalToPage(regionUVs_[i], regionUVs_[i + 1], pageCoords_[i], pageCoords_[i + 1]);
}

} // namespace engine::spine
