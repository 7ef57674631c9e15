#include "quorbit/Platform/DeviceInfoManager.h"

#include <algorithm>
#include <cctype>

#include "quorbit/Platform/jni/DeviceInfoManagerAndroid.h"

namespace quorbit {

DeviceInfoManager* DeviceInfoManager::getInstance() {
    static DeviceInfoManagerAndroid instance;
    return &instance;
}

std::string DeviceInfoManager::convertCountry(const std::string& country) {
    std::string lower = country;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace quorbit
