// A touch listener that sees touches one at a time. `onTouchBegan` claims a touch by returning
// true; only a claiming listener gets that touch's moves, end or cancel. A claiming listener that
// swallows stops the touch there; one that does not lets lower listeners see it too.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    // Same handlers and swallowing, not registered.
    EventListenerTouchOneByOne* clone() const;

    // Ids of the touches this listener claimed and has not yet seen end.
    std::vector<int>& claimedTouches() { return claimed_; }

private:
    bool swallow_ = false;
    std::vector<int> claimed_;
};

} // namespace engine
