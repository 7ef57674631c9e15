// A frame animation's description: its pictures in order, how long each stays, how many loops,
// and whether the sprite gets its original picture back when the animation is over.
// Played by Animate; once with Animate alone, forever inside RepeatForever.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of `file` as the next frame (through the texture cache). A missing or
    // broken picture adds nothing and returns false; the cache logs why.
    bool addSpriteFrameWithFile(const std::string& file);

    const RefVector<SpriteFrame>& getFrames() const { return frames_; }

    // Seconds each frame stays.
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay > 0 ? delay : 0; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // Length of one loop.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

    Animation* clone() const;

private:
    Animation() = default;

    RefVector<SpriteFrame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
