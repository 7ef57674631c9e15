#include "engine/spine/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine::spine {

float TrackEntry::getAnimationTime() const {
    const float duration = animation_->getDuration();
    if (!loop_) return std::min(trackTime_, duration);
    return duration > 0 ? std::fmod(trackTime_, duration) : 0.f;
}

void TrackEntry::setMixDuration(float seconds) {
    mixDuration_ = seconds > 0 ? seconds : 0;
    mixDurationSet_ = true;
}

} // namespace engine::spine
