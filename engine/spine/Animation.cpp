/*
 * Works out an animation's length and posed properties once, at construction, so that posing by
 * hand only wraps the time and runs the timelines in order.
 */
#include "engine/spine/Animation.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::spine {
namespace {

// Relaxed order is enough: only uniqueness matters, no other data is published through it.
std::atomic<uint64_t> nextSerial{1};

} // namespace

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
                     std::unique_ptr<EventTimeline> events)
    : name_(std::move(name)), serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)), timelines_(std::move(timelines)),
      events_(std::move(events)) {
    for (const auto& timeline : timelines_) {
        duration_ = std::max(duration_, timeline->getDuration());
        const PropertyKey key = timeline->getProperty();
        properties_.push_back(key);
        keyed_.push_back(key.packed());
    }
    if (events_) duration_ = std::max(duration_, events_->getDuration());
    // keys() binary-searches this list, so it must stay sorted; properties_ keeps timeline order
    // and duplicates.
    std::sort(keyed_.begin(), keyed_.end());
    keyed_.erase(std::unique(keyed_.begin(), keyed_.end()), keyed_.end());
}

bool Animation::keys(PropertyKey property) const {
    return std::binary_search(keyed_.begin(), keyed_.end(), property.packed());
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
    if (loop && duration_ > 0) {
        // fmod keeps the sign: at length 2, time -0.5 becomes 1.5 below, and 2 wraps to 0. A zero
        // length would give NaN.
        time = std::fmod(time, duration_);
        if (time < 0) time += duration_;
    }
    TimelineMix mix;
    mix.weight = alpha;
    mix.fromSetup = false;
    for (const auto& timeline : timelines_) timeline->apply(skeleton, time, mix);
}

} // namespace engine::spine
