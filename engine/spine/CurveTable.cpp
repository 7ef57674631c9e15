#include "engine/spine/CurveTable.h"

#include <algorithm>
#include <cmath>

namespace engine::spine {
namespace {

constexpr int kMaxSolveSteps = 48;

// One coordinate of the cubic Bezier with end points 0 and 1, and its slope.
double bezier(double u, double c1, double c2) {
    const double v = 1 - u;
    return 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u;
}

double bezierSlope(double u, double c1, double c2) {
    const double v = 1 - u;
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
        samples_.push_back(bezier(static_cast<double>(i) / kSamples, c.cx1, c.cx2));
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
    // x(u) rises from 0 to 1: the sampled table brackets the u that gives the time, then a
    // safeguarded Newton solve narrows the bracket. Where the curve leaves its key flat
    // (a control x of 0 or 1) Newton alone converges slowly, so a step that falls outside
    // the bracket is replaced by bisection.
    const double* xs = samples_.data() + c.firstSample;
    uint32_t lo = 1, hi = kSamples;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        if (xs[mid] < percent) lo = mid + 1;
        else hi = mid;
    }
    double low = static_cast<double>(lo - 1) / kSamples, high = static_cast<double>(lo) / kSamples;
    const double x0 = xs[lo - 1], x1 = xs[lo], target = percent;
    double u = x1 > x0 ? low + (target - x0) / (x1 - x0) * (high - low) : low;
    for (int i = 0; i < kMaxSolveSteps; ++i) {
        const double error = bezier(u, c.cx1, c.cx2) - target;
        if (error == 0) break;
        if (error < 0) low = u;
        else high = u;
        const double slope = bezierSlope(u, c.cx1, c.cx2);
        double next = slope > 0 ? u - error / slope : low;
        if (!(next > low && next < high)) next = 0.5 * (low + high);
        // Settled far below what a float result shows (y changes by at most 3 |cy| per u).
        const bool settled = std::fabs(next - u) < 1e-10;
        u = next;
        if (settled) break;
    }
    return static_cast<float>(bezier(u, c.cy1, c.cy2));
}

} // namespace engine::spine
