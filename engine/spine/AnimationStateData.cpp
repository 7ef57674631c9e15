#include "engine/spine/AnimationStateData.h"

#include "engine/base/Log.h"

namespace engine::spine {

bool AnimationStateData::setMix(const std::string& fromName, const std::string& toName, float seconds) {
    const Animation* from = data_->findAnimation(fromName);
    const Animation* to = data_->findAnimation(toName);
    if (!from || !to) {
        log("spine: no animation '%s' to mix", (!from ? fromName : toName).c_str());
        return false;
    }
    setMix(from, to, seconds);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
    mixes_[{from, to}] = seconds > 0 ? seconds : 0;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

} // namespace engine::spine
