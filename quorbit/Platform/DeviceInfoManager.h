// Device facts for the request and event bodies, the store page, and the wake and sleep hooks.
// getInstance() gives the platform's one implementation (DeviceInfoManagerAndroid).
#pragma once

#include <functional>
#include <string>

#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class DeviceInfoManager {
public:
    using Hook = std::function<void()>;

    static DeviceInfoManager* getInstance();

    virtual std::string getDeviceId() = 0;
    virtual DeviceType getDeviceType() = 0;
    virtual int getDeviceWidth() = 0;
    virtual int getDeviceHeight() = 0;
    virtual DeviceDirection getDeviceDirection() = 0;
    virtual std::string getPackageName() = 0;
    virtual std::string getCountry() = 0;
    virtual Platform getPlatform() = 0;
    virtual void openStoreURL(const std::string& package, const std::string& storeURL) = 0;
    // Hooks run by the resume and the pause natives, in registration order.
    virtual void setWeakupCallback(const Hook& hook) = 0;
    virtual void setSleepCallback(const Hook& hook) = 0;
    // The country code lower-cased ("US" gives "us").
    virtual std::string convertCountry(const std::string& country);

protected:
    DeviceInfoManager() = default;
    ~DeviceInfoManager() = default;
};

} // namespace quorbit
