#include "engine/core/EventListenerAcceleration.h"

namespace engine {

EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> callback) {
    auto* l = new EventListenerAcceleration();
    l->onAccelerationEvent = std::move(callback);
    l->autorelease();
    return l;
}

} // namespace engine
