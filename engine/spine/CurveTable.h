// How each segment between two keys eases: linear, stepped (hold the first key) or a
// cubic Bezier from (0, 0) to (1, 1) with two control points, as the editor draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::spine {

class CurveTable {
public:
    enum class Kind : uint8_t { Linear, Stepped, Bezier };

    // One entry per key; the last key's entry is never used.
    void resize(size_t keys);
    size_t size() const { return kinds_.size(); }
    void setLinear(size_t segment);
    void setStepped(size_t segment);
    // Control x values are clamped to 0..1 so the curve stays a function of time.
    void setBezier(size_t segment, float cx1, float cy1, float cx2, float cy2);
    Kind getKind(size_t segment) const { return kinds_[segment]; }

    // Eased progress for a linear progress of 0..1 through the segment.
    float apply(size_t segment, float percent) const;

private:
    static constexpr uint32_t kSamples = 32;  // x(u) sampled at u = i / kSamples
    struct Controls {
        float cx1, cy1, cx2, cy2;
        uint32_t firstSample;  // into samples_, kSamples + 1 values
    };
    std::vector<Kind> kinds_;
    std::vector<Controls> controls_;
    std::vector<double> samples_;
};

} // namespace engine::spine
