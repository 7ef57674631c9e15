#include "engine/spine/CurveTable.h"

#include <algorithm>

namespace engine::spine {
namespace {

// One coordinate of the cubic Bezier with end points 0 and 1, and its slope.
float bezier(float u, float c1, float c2) {
    const float v = 1 - u;
    return 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u;
}

float bezierSlope(float u, float c1, float c2) {
    const float v = 1 - u;
    return 3 * v * v * c1 + 6 * v * u * (c2 - c1) + 3 * u * u * (1 - c2);
}

} // namespace

void CurveTable::resize(size_t keys) {
    kinds_.assign(keys, Kind::Linear);
    controls_.assign(keys, Controls{0, 0, 1, 1, 0});
    samples_.clear();
}

void CurveTable::setLinear(size_t segment) { kinds_[segment] = Kind::Linear; }

void CurveTable::setStepped(size_t segment) { kinds_[segment] = Kind::Stepped; }

void CurveTable::setBezier(size_t segment, float cx1, float cy1, float cx2, float cy2) {
    kinds_[segment] = Kind::Bezier;
    // Written so NaN lands on 0 rather than passing through.
    auto unit = [](float v) { return v >= 0 ? (v <= 1 ? v : 1.f) : 0.f; };
    Controls c{unit(cx1), cy1, unit(cx2), cy2, static_cast<uint32_t>(samples_.size())};
    for (uint32_t i = 0; i <= kSamples; ++i)
        samples_.push_back(bezier(static_cast<float>(i) / kSamples, c.cx1, c.cx2));
    controls_[segment] = c;
}

float CurveTable::apply(size_t segment, float percent) const {
    percent = std::clamp(percent, 0.f, 1.f);
    switch (kinds_[segment]) {
    case Kind::Linear: return percent;
    case Kind::Stepped: return 0;
    case Kind::Bezier: break;
    }
    const Controls& c = controls_[segment];
    // x(u) rises from 0 to 1: find the sampled step that holds the time, start from a
    // straight-line guess inside it and polish with two Newton steps kept in the step.
    const float* xs = samples_.data() + c.firstSample;
    uint32_t lo = 1, hi = kSamples;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        if (xs[mid] < percent) lo = mid + 1;
        else hi = mid;
    }
    const float u0 = static_cast<float>(lo - 1) / kSamples, u1 = static_cast<float>(lo) / kSamples;
    const float x0 = xs[lo - 1], x1 = xs[lo];
    float u = x1 > x0 ? u0 + (percent - x0) / (x1 - x0) * (u1 - u0) : u0;
    for (int i = 0; i < 2; ++i) {
        const float slope = bezierSlope(u, c.cx1, c.cx2);
        if (slope < 1e-6f) break;
        u = std::clamp(u - (bezier(u, c.cx1, c.cx2) - percent) / slope, u0, u1);
    }
    return bezier(u, c.cy1, c.cy2);
}

} // namespace engine::spine
