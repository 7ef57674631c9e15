// A named animation: its timelines and events, and its length (the last key's time).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/spine/EventTimeline.h"
#include "engine/spine/Timeline.h"

namespace engine::spine {

class Skeleton;

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
              std::unique_ptr<EventTimeline> events);

    const std::string& getName() const { return name_; }
    // A number no other animation made by this process has, even one made where a freed
    // animation was: what is kept about an animation by address can check it is still that one.
    uint64_t getSerial() const { return serial_; }
    float getDuration() const { return duration_; }
    const EventTimeline* getEventTimeline() const { return events_.get(); }
    size_t getTimelineCount() const { return timelines_.size(); }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return timelines_; }
    // What each timeline poses, in timeline order (asked once, when the animation is made).
    const std::vector<PropertyKey>& getProperties() const { return properties_; }
    // Whether one of its timelines poses `property`.
    bool keys(PropertyKey property) const;

    // Poses the skeleton at `time`, `alpha` of the way from its current pose to the keyed one
    // (before a timeline's first key: to the setup value); a looping animation wraps time into
    // its length. The animation state blends entries its own way; this is for posing by hand.
    void apply(Skeleton& skeleton, float time, bool loop, float alpha = 1) const;

private:
    std::string name_;
    uint64_t serial_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::vector<PropertyKey> properties_;
    std::vector<uint64_t> keyed_;  // packed property keys, sorted
    std::unique_ptr<EventTimeline> events_;
    float duration_ = 0;
};

} // namespace engine::spine
