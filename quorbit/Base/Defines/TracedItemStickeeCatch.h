// The body of "app/catch" for the banner.
#pragma once

#include <string>

#include "quorbit/Base/Defines/Serializable.h"

namespace quorbit {

class TracedItemStickeeCatch final : public Serializable {
public:
    // {"device_id","package","country","mode":"stickee"}
    std::string serialize() const override;

    virtual const std::string& getDeviceId() const { return _deviceId; }
    virtual void setDeviceId(const std::string& id) { _deviceId = id; }
    virtual const std::string& getPackage() const { return _package; }
    virtual void setPackage(const std::string& package) { _package = package; }
    virtual const std::string& getCountry() const { return _country; }
    virtual void setCountry(const std::string& country) { _country = country; }

private:
    std::string _deviceId;
    std::string _package;
    std::string _country;
};

} // namespace quorbit
