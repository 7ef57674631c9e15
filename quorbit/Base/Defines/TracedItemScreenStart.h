// The body of "app/start" for the interstitial.
#pragma once

#include <string>

#include "quorbit/Base/Defines/Serializable.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class TracedItemScreenStart final : public Serializable {
public:
    // {"device_id","device_type","package","country","first_start","platform","mode":"screen",
    //  "device_width","device_height","dir"}
    std::string serialize() const override;

    virtual const std::string& getDeviceId() const { return _deviceId; }
    virtual void setDeviceId(const std::string& id) { _deviceId = id; }
    virtual DeviceType getDeviceType() const { return _deviceType; }
    virtual void setDeviceType(DeviceType type) { _deviceType = type; }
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
    virtual bool getFirstStart() const { return _firstStart; }
    virtual void setFirstStart(bool firstStart) { _firstStart = firstStart; }
    virtual Platform getPlatform() const { return _platform; }
    virtual void setPlatform(Platform platform) { _platform = platform; }

private:
    std::string _deviceId;
    DeviceType _deviceType = DeviceTypeOther;
    int _deviceWidth = 0;
    int _deviceHeight = 0;
    DeviceDirection _direction = DeviceDirectionVertical;
    std::string _package;
    std::string _country;
    bool _firstStart = false;
    Platform _platform = PlatformOther;
};

} // namespace quorbit
