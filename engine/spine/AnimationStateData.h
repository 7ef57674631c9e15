// Cross-fade durations between animations: one per ordered pair, else the default.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const SkeletonData& getSkeletonData() const { return *data_; }
    float getDefaultMix() const { return defaultMix_; }
    void setDefaultMix(float seconds) { defaultMix_ = seconds > 0 ? seconds : 0; }
    // False (and one log line) when either animation is unknown; nothing changes then.
    bool setMix(const std::string& fromName, const std::string& toName, float seconds);
    void setMix(const Animation* from, const Animation* to, float seconds);
    float getMix(const Animation* from, const Animation* to) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    float defaultMix_ = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

} // namespace engine::spine
