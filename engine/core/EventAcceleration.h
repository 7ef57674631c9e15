// An accelerometer sample event.
#pragma once

#include "engine/core/Event.h"

namespace engine {

// One accelerometer sample: x, y, z in g, timestamp in seconds.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acc) : Event(Type::ACCELERATION), acc_(acc) {}
    const Acceleration& getAcceleration() const { return acc_; }
    Acceleration* getAccelerationPtr() { return &acc_; }

private:
    Acceleration acc_;
};

} // namespace engine
