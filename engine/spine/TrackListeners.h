// The reports an animation state gives, each with the track they concern. The state
// calls an entry's own listeners first and then its own.
#pragma once

#include <functional>

namespace engine::spine {

class Event;

using StartListener = std::function<void(int trackIndex)>;
using InterruptListener = std::function<void(int trackIndex)>;
using EndListener = std::function<void(int trackIndex)>;
using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
using EventListener = std::function<void(int trackIndex, const Event* event)>;

struct TrackListeners {
    StartListener start;          // the entry became current
    InterruptListener interrupt;  // another entry is taking its track (comes just before end)
    EndListener end;              // replaced, cleared, or a non-looping entry ran out
    CompleteListener complete;    // reached its end; loopCount counts the passes so far
    EventListener event;          // the track's time crossed an event key

    void clear() { *this = TrackListeners(); }
};

} // namespace engine::spine
