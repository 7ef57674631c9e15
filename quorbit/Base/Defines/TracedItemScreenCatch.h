// The body of "app/catch" for the interstitial.
#pragma once

#include <string>

#include "quorbit/Base/Defines/Serializable.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class TracedItemScreenCatch final : public Serializable {
public:
    // {"device_id","package","country","mode":"screen","device_width","device_height","dir"}
    std::string serialize() const override;

    virtual const std::string& getDeviceId() const { return _deviceId; }
    virtual void setDeviceId(const std::string& id) { _deviceId = id; }
    virtual const int& getDeviceWidth() const { return _deviceWidth; }
    virtual void setDeviceWidth(const int& width) { _deviceWidth = width; }
    virtual const int& getDeviceHeight() const { return _deviceHeight; }
    virtual void setDeviceHeight(const int& height) { _deviceHeight = height; }
    virtual DeviceDirection getDirection() const { return _direction; }
    virtual void setDirection(DeviceDirection direction) { _direction = direction; }
    virtual const std::string& getPackage() const { return _package; }
    virtual void setPackage(const std::string& package) { _package = package; }
    virtual const std::string& getCountry() const { return _country; }
    virtual void setCountry(const std::string& country) { _country = country; }

private:
    std::string _deviceId;
    int _deviceWidth = 0;
    int _deviceHeight = 0;
    DeviceDirection _direction = DeviceDirectionVertical;
    std::string _package;
    std::string _country;
};

} // namespace quorbit
