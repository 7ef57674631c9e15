// Device facts from the Java class QBHelper; device type, direction and platform are fixed
// (Android, vertical, Google Play). Without the Java method a string answer is empty and a size
// is 0.
#pragma once

#include "quorbit/Platform/DeviceInfoManager.h"

namespace quorbit {

class DeviceInfoManagerAndroid : public DeviceInfoManager {
public:
    std::string getDeviceId() override;
    DeviceType getDeviceType() override { return DeviceTypeAndroid; }
    int getDeviceWidth() override;
    int getDeviceHeight() override;
    DeviceDirection getDeviceDirection() override { return DeviceDirectionVertical; }
    std::string getPackageName() override;
    // The Java answer lower-cased.
    std::string getCountry() override;
    Platform getPlatform() override { return PlatformGooglePlay; }
    void openStoreURL(const std::string& package, const std::string& storeURL) override;
    void setWeakupCallback(const Hook& hook) override;
    void setSleepCallback(const Hook& hook) override;

    static constexpr const char* kJavaClass = "com/taldo/morvigameshow/QBHelper";
};

} // namespace quorbit
