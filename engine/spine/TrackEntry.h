// One animation played on a track of an animation state: when it starts, how fast it
// runs, whether it loops, and its own listeners. The state owns entries; a pointer to one
// stays valid while the entry is queued, current or being mixed out, and during the calls
// of its listeners.
#pragma once

#include <memory>
#include <vector>

#include "engine/spine/Animation.h"
#include "engine/spine/Timeline.h"
#include "engine/spine/TrackListeners.h"

namespace engine::spine {

class TrackEntry {
public:
    int getTrackIndex() const { return trackIndex_; }
    const Animation* getAnimation() const { return animation_; }
    const std::string& getAnimationName() const { return animation_->getName(); }
    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Seconds after the previous entry started (on an empty track: after it was queued).
    float getDelay() const { return delay_; }

    // Seconds played since the entry became current, in the entry's own time.
    float getTrackTime() const { return trackTime_; }
    void setTrackTime(float t) { trackTime_ = t > 0 ? t : 0; }
    // The time the pose is taken at: wrapped when looping, held at the end otherwise.
    float getAnimationTime() const;
    bool isComplete() const { return trackTime_ >= animation_->getDuration(); }

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    // How strongly the entry poses the skeleton, 0..1.
    float getAlpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }

    // Cross-fade from the entry it replaces; set before the entry starts to override the
    // state data's durations. With no mix the old entry is still posed once, at the full
    // mix, so what only it keyed goes back to the setup pose.
    float getMixDuration() const { return mixDuration_; }
    void setMixDuration(float seconds);
    float getMixTime() const { return mixTime_; }
    TrackEntry* getMixingFrom() const { return mixingFrom_.get(); }

    TrackListeners& getListeners() { return listeners_; }
    void setStartListener(StartListener l) { listeners_.start = std::move(l); }
    void setInterruptListener(InterruptListener l) { listeners_.interrupt = std::move(l); }
    void setEndListener(EndListener l) { listeners_.end = std::move(l); }
    void setCompleteListener(CompleteListener l) { listeners_.complete = std::move(l); }
    void setEventListener(EventListener l) { listeners_.event = std::move(l); }

private:
    friend class AnimationState;
    TrackEntry(int track, const Animation* animation, bool loop)
        : trackIndex_(track), animation_(animation), loop_(loop) {}

    int trackIndex_;
    const Animation* animation_;
    bool loop_;
    float delay_ = 0;
    float trackTime_ = 0;
    float timeScale_ = 1;
    float alpha_ = 1;
    float mixDuration_ = 0;
    bool mixDurationSet_ = false;
    float mixTime_ = 0;
    bool mixShown_ = false;  // posed with the mix complete: the entry it mixes from may go
    int loopsDone_ = 0;
    bool completed_ = false;  // a non-looping entry has reported complete
    bool ended_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
    // What each timeline keeps from pose to pose (see TimelineMix), cleared when a mix of the entry begins.
    std::vector<TimelineMemory> memory_;
    TrackListeners listeners_;
};

} // namespace engine::spine
