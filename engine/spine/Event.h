// One event key of an animation: fired to listeners when the track's time crosses it.
#pragma once

#include <string>

#include "engine/spine/EventData.h"

namespace engine::spine {

class Event {
public:
    Event(const EventData* data, float time, int intValue, float floatValue, std::string stringValue)
        : data_(data), time_(time), intValue_(intValue), floatValue_(floatValue),
          stringValue_(std::move(stringValue)) {}

    const EventData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    float getTime() const { return time_; }
    int getIntValue() const { return intValue_; }
    float getFloatValue() const { return floatValue_; }
    const std::string& getStringValue() const { return stringValue_; }

private:
    const EventData* data_;
    float time_;
    int intValue_;
    float floatValue_;
    std::string stringValue_;
};

} // namespace engine::spine
