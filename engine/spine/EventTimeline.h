// The events of an animation, in time order.
#pragma once

#include <memory>
#include <vector>

#include "engine/spine/Event.h"

namespace engine::spine {

class EventTimeline {
public:
    explicit EventTimeline(std::vector<std::unique_ptr<Event>> events) : events_(std::move(events)) {}

    // Appends the events whose time lies in (from, to], or [from, to] when `includeFrom`.
    void collect(float from, float to, bool includeFrom, std::vector<const Event*>& out) const;
    float getDuration() const { return events_.empty() ? 0.f : events_.back()->getTime(); }
    size_t size() const { return events_.size(); }

private:
    std::vector<std::unique_ptr<Event>> events_;
};

} // namespace engine::spine
