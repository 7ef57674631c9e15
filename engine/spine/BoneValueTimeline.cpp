#include "engine/spine/BoneValueTimeline.h"

#include "engine/spine/Bone.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {

PropertyKey BoneValueTimeline::getProperty() const {
    switch (property_) {
    case Property::Translate: return {PropertyKind::Translate, boneIndex_};
    case Property::Scale: return {PropertyKind::Scale, boneIndex_};
    default: return {PropertyKind::Shear, boneIndex_};
    }
}

void BoneValueTimeline::apply(Skeleton& skeleton, float time, const TimelineMix& mix) const {
    if (times_.empty()) return;
    const bool beforeFirstKey = time < times_.front();
    if (beforeFirstKey && mix.layered) return;
    Bone& bone = skeleton.getBones()[static_cast<size_t>(boneIndex_)];
    const BoneData& setup = bone.getData();
    float sx, sy, cx, cy;
    switch (property_) {
    case Property::Translate: sx = setup.x; sy = setup.y; cx = bone.getX(); cy = bone.getY(); break;
    case Property::Scale: sx = setup.scaleX; sy = setup.scaleY; cx = bone.getScaleX(); cy = bone.getScaleY(); break;
    default: sx = setup.shearX; sy = setup.shearY; cx = bone.getShearX(); cy = bone.getShearY(); break;
    }
    float kx = sx, ky = sy;
    if (!beforeFirstKey) {
        float vx, vy;
        if (time >= times_.back()) {
            vx = xs_.back();
            vy = ys_.back();
        } else {
            size_t i = keyAtOrBefore(times_, time, mix.memory);
            float p = curves_.apply(i, segmentProgress(times_, i, time));
            vx = xs_[i] + (xs_[i + 1] - xs_[i]) * p;
            vy = ys_[i] + (ys_[i + 1] - ys_[i]) * p;
        }
        if (property_ == Property::Scale) {
            kx = sx * vx;
            ky = sy * vy;
        } else {
            kx = sx + vx;
            ky = sy + vy;
        }
    }
    const float x = mixValue(cx, sx, kx, mix), y = mixValue(cy, sy, ky, mix);
    switch (property_) {
    case Property::Translate: bone.setPosition(x, y); break;
    case Property::Scale: bone.setScale(x, y); break;
    default: bone.setShearX(x); bone.setShearY(y); break;
    }
}

} // namespace engine::spine
