#include "engine/spine/BoneValueTimeline.h"

#include "engine/spine/Bone.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {

void BoneValueTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (times_.empty() || time < times_.front()) return;
    float vx, vy;
    if (time >= times_.back()) {
        vx = xs_.back();
        vy = ys_.back();
    } else {
        size_t i = keyAtOrBefore(times_, time);
        float p = curves_.apply(i, segmentProgress(times_, i, time));
        vx = xs_[i] + (xs_[i + 1] - xs_[i]) * p;
        vy = ys_[i] + (ys_[i + 1] - ys_[i]) * p;
    }
    Bone& bone = skeleton.getBones()[static_cast<size_t>(boneIndex_)];
    const BoneData& setup = bone.getData();
    float tx, ty, cx, cy;
    switch (property_) {
    case Property::Translate:
        tx = setup.x + vx; ty = setup.y + vy; cx = bone.getX(); cy = bone.getY();
        break;
    case Property::Scale:
        tx = setup.scaleX * vx; ty = setup.scaleY * vy; cx = bone.getScaleX(); cy = bone.getScaleY();
        break;
    default:
        tx = setup.shearX + vx; ty = setup.shearY + vy; cx = bone.getShearX(); cy = bone.getShearY();
        break;
    }
    if (alpha < 1) {
        tx = cx + (tx - cx) * alpha;
        ty = cy + (ty - cy) * alpha;
    }
    switch (property_) {
    case Property::Translate: bone.setPosition(tx, ty); break;
    case Property::Scale: bone.setScale(tx, ty); break;
    default: bone.setShearX(tx); bone.setShearY(ty); break;
    }
}

} // namespace engine::spine
