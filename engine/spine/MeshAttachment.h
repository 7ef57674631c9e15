// A textured triangle mesh; its UVs are fractions of the original image (t downward).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/spine/VertexAttachment.h"

namespace engine::spine {

struct AtlasRegion;

class MeshAttachment : public VertexAttachment {
public:
    struct Geometry {
        int vertexCount = 0;
        std::vector<int> bones;          // empty when not weighted
        std::vector<float> vertices;
        std::vector<float> regionUVs;    // two per vertex
        std::vector<uint16_t> triangles; // three vertex indices per triangle
        int hullLength = 0;
        float width = 0, height = 0;
    };

    MeshAttachment(std::string name, std::string path, Geometry geometry, const Color4F& color,
                   const AtlasRegion* region);

    const std::string& getPath() const { return path_; }
    const Color4F& getColor() const { return color_; }
    const AtlasRegion* getRegion() const { return region_; }
    const std::vector<float>& getRegionUVs() const { return regionUVs_; }
    const std::vector<uint16_t>& getTriangles() const { return triangles_; }
    int getHullLength() const { return hullLength_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    // Two floats per vertex: where it samples the atlas page, in pixels (y down).
    const std::vector<float>& getPageCoords() const { return pageCoords_; }

private:
    std::string path_;
    Color4F color_;
    const AtlasRegion* region_;
    std::vector<float> regionUVs_;
    std::vector<uint16_t> triangles_;
    int hullLength_;
    float width_, height_;
    std::vector<float> pageCoords_;
};

} // namespace engine::spine
