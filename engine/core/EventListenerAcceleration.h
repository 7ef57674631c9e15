// Accelerometer samples (x, y, z in g and a timestamp) while the device sensor is on.
#pragma once

#include <functional>

#include "engine/core/EventAcceleration.h"
#include "engine/core/EventListener.h"

namespace engine {

class EventListenerAcceleration : public EventListener {
public:
    static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);

    std::function<void(Acceleration*, Event*)> onAccelerationEvent;

    bool checkAvailable() const override { return static_cast<bool>(onAccelerationEvent); }

    EventListenerAcceleration() : EventListener(Type::ACCELERATION) {}
};

} // namespace engine
