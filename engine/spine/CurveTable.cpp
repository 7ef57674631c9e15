#include "engine/spine/CurveTable.h"

#include <algorithm>

namespace engine::spine {
namespace {

// One coordinate of the cubic Bezier with end points 0 and 1.
float bezier(float u, float c1, float c2) {
    const float v = 1 - u;
    return 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u;
}

} // namespace

void CurveTable::resize(size_t keys) {
    kinds_.assign(keys, Kind::Linear);
    controls_.assign(keys, Controls{0, 0, 1, 1});
}

void CurveTable::setLinear(size_t segment) { kinds_[segment] = Kind::Linear; }

void CurveTable::setStepped(size_t segment) { kinds_[segment] = Kind::Stepped; }

void CurveTable::setBezier(size_t segment, float cx1, float cy1, float cx2, float cy2) {
    kinds_[segment] = Kind::Bezier;
    // Written so NaN lands on 0 rather than passing through.
    auto unit = [](float v) { return v >= 0 ? (v <= 1 ? v : 1.f) : 0.f; };
    controls_[segment] = Controls{unit(cx1), cy1, unit(cx2), cy2};
}

float CurveTable::apply(size_t segment, float percent) const {
    percent = std::clamp(percent, 0.f, 1.f);
    switch (kinds_[segment]) {
    case Kind::Linear: return percent;
    case Kind::Stepped: return 0;
    case Kind::Bezier: break;
    }
    const Controls& c = controls_[segment];
    // x(u) rises from 0 to 1, so halving the interval finds u for the given time.
    float lo = 0, hi = 1, u = percent;
    for (int i = 0; i < 24; ++i) {
        u = (lo + hi) / 2;
        if (bezier(u, c.cx1, c.cx2) < percent) lo = u;
        else hi = u;
    }
    u = (lo + hi) / 2;
    return bezier(u, c.cy1, c.cy2);
}

} // namespace engine::spine
