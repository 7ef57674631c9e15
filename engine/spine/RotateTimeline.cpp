#include "engine/spine/RotateTimeline.h"

#include "engine/spine/Bone.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {

float RotateTimeline::valueAt(float time, TimelineMemory* memory) const {
    if (time >= times_.back()) return angles_.back();
    size_t i = keyAtOrBefore(times_, time, memory);
    float p = curves_.apply(i, segmentProgress(times_, i, time));
    return angles_[i] + wrapDegrees(angles_[i + 1] - angles_[i]) * p;
}

void RotateTimeline::apply(Skeleton& skeleton, float time, const TimelineMix& mix) const {
    if (times_.empty()) return;
    const bool beforeFirstKey = time < times_.front();
    if (beforeFirstKey && mix.layered) return;
    Bone& bone = skeleton.getBones()[static_cast<size_t>(boneIndex_)];
    const float setup = bone.getData().rotation;
    const float keyed = beforeFirstKey ? setup : setup + valueAt(time, mix.memory);
    bone.setRotation(mix.full() ? keyed : mixAngle(bone.getRotation(), setup, keyed, mix));
}

} // namespace engine::spine
