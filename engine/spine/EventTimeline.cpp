#include "engine/spine/EventTimeline.h"

namespace engine::spine {

void EventTimeline::collect(float from, float to, bool includeFrom, std::vector<const Event*>& out) const {
    for (const auto& event : events_) {
        const float t = event->getTime();
        if (t > to) break;
        if (t > from || (includeFrom && t == from)) out.push_back(event.get());
    }
}

} // namespace engine::spine
