#include "engine/spine/Bone.h"

#include <cmath>

namespace engine::spine {
namespace {

constexpr float kDegRad = 3.14159265358979f / 180.f;
constexpr float kRadDeg = 180.f / 3.14159265358979f;
constexpr float kEpsilon = 1e-5f;

float cosDeg(float d) { return std::cos(d * kDegRad); }
float sinDeg(float d) { return std::sin(d * kDegRad); }

} // namespace

void Bone::setToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
    shearX_ = data_->shearX;
    shearY_ = data_->shearY;
}

void Bone::updateWorldTransform(float skeletonX, float skeletonY, float sx, float sy) {
    // The bone's own axes: x turned by rotation + shearX, y by rotation + 90 + shearY.
    const float la = cosDeg(rotation_ + shearX_) * scaleX_;
    const float lb = cosDeg(rotation_ + 90 + shearY_) * scaleY_;
    const float lc = sinDeg(rotation_ + shearX_) * scaleX_;
    const float ld = sinDeg(rotation_ + 90 + shearY_) * scaleY_;

    if (!parent_) {
        a_ = la * sx;
        b_ = lb * sx;
        c_ = lc * sy;
        d_ = ld * sy;
        worldX_ = x_ * sx + skeletonX;
        worldY_ = y_ * sy + skeletonY;
        return;
    }

    float pa = parent_->a_, pb = parent_->b_, pc = parent_->c_, pd = parent_->d_;
    worldX_ = pa * x_ + pb * y_ + parent_->worldX_;
    worldY_ = pc * x_ + pd * y_ + parent_->worldY_;

    const TransformMode mode = data_->transformMode;
    if (mode == TransformMode::Normal) {
        a_ = pa * la + pb * lc;
        b_ = pa * lb + pb * ld;
        c_ = pc * la + pd * lc;
        d_ = pc * lb + pd * ld;
        return;
    }
    if (mode == TransformMode::OnlyTranslation) {
        a_ = la * sx;
        b_ = lb * sx;
        c_ = lc * sy;
        d_ = ld * sy;
        return;
    }

    // The other modes drop part of the parent: work on the parent's transform with the
    // skeleton's scale taken out, and put the skeleton's scale back at the end.
    if (std::fabs(sx) > kEpsilon && std::fabs(sy) > kEpsilon) {
        pa /= sx;
        pb /= sx;
        pc /= sy;
        pd /= sy;
    }
    float wa, wb, wc, wd;
    if (mode == TransformMode::NoRotationOrReflection) {
        // The parent's scale along its own axes, with its turn and mirror removed:
        // R(t) * diag(s1, s2) * R(-t), applied to the bone's own transform.
        float s1 = std::sqrt(pa * pa + pc * pc);
        float turn, s2;
        if (s1 > kEpsilon) {
            turn = std::atan2(pc, pa);
            s2 = std::fabs(pa * pd - pb * pc) / s1;
        } else {
            s1 = 0;
            s2 = std::sqrt(pb * pb + pd * pd);
            turn = s2 > kEpsilon ? std::atan2(pd, pb) - 3.14159265358979f / 2 : 0.f;
        }
        const float ct = std::cos(turn), st = std::sin(turn);
        // M = R(t) diag(s1, s2) R(-t)
        const float ma = s1 * ct * ct + s2 * st * st;
        const float mb = (s1 - s2) * ct * st;
        const float md = s1 * st * st + s2 * ct * ct;
        wa = ma * la + mb * lc;
        wb = ma * lb + mb * ld;
        wc = mb * la + md * lc;
        wd = mb * lb + md * ld;
    } else {
        // NoScale, NoScaleOrReflection: the bone points where the parent turns its
        // rotation, with unit axes; only NoScale keeps the parent's mirror.
        const float cr = cosDeg(rotation_), sr = sinDeg(rotation_);
        float za = pa * cr + pb * sr;
        float zc = pc * cr + pd * sr;
        float len = std::sqrt(za * za + zc * zc);
        if (len > kEpsilon) {
            za /= len;
            zc /= len;
        } else {
            za = 1;
            zc = 0;
        }
        float flip = 1;
        if (mode == TransformMode::NoScale && pa * pd - pb * pc < 0) flip = -1;
        const float zb = -zc * flip, zd = za * flip;
        // Only shear and scale are left of the bone's own transform.
        const float ma = cosDeg(shearX_) * scaleX_;
        const float mb = cosDeg(90 + shearY_) * scaleY_;
        const float mc = sinDeg(shearX_) * scaleX_;
        const float md = sinDeg(90 + shearY_) * scaleY_;
        wa = za * ma + zb * mc;
        wb = za * mb + zb * md;
        wc = zc * ma + zd * mc;
        wd = zc * mb + zd * md;
    }
    a_ = wa * sx;
    b_ = wb * sx;
    c_ = wc * sy;
    d_ = wd * sy;
}

float Bone::getWorldRotationX() const { return std::atan2(c_, a_) * kRadDeg; }
float Bone::getWorldRotationY() const { return std::atan2(d_, b_) * kRadDeg; }
float Bone::getWorldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::getWorldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

Vec2 Bone::localToWorld(const Vec2& p) const {
    return {a_ * p.x + b_ * p.y + worldX_, c_ * p.x + d_ * p.y + worldY_};
}

Vec2 Bone::worldToLocal(const Vec2& p) const {
    const float det = a_ * d_ - b_ * c_;
    if (std::fabs(det) < 1e-12f) return {};
    const float x = p.x - worldX_, y = p.y - worldY_;
    return {(d_ * x - b_ * y) / det, (a_ * y - c_ * x) / det};
}

} // namespace engine::spine
