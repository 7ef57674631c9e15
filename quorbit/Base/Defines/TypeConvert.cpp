#include "quorbit/Base/Defines/TypeConvert.h"

#include <cstring>

namespace quorbit {
namespace {

bool same(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

} // namespace

const char* TypeConvert::toString(DeviceType type) {
    switch (type) {
    case DeviceTypeIPhone: return "iPhone";
    case DeviceTypeIPad: return "iPad";
    case DeviceTypeAndroid: return "android";
    default: return "undefine";
    }
}

const char* TypeConvert::toString(Platform platform) {
    switch (platform) {
    case PlatformAppStore: return "appstore";
    case PlatformGooglePlay: return "googleplay";
    case PlatformH5: return "h5";
    default: return "";
    }
}

const char* TypeConvert::toString(DeviceDirection direction) {
    return direction == DeviceDirectionHorizontal ? "h" : "v";
}

const char* TypeConvert::toString(Mode mode) { return mode == ModeScreen ? "screen" : "stickee"; }

DeviceType TypeConvert::toDeviceType(const char* text) {
    if (same(text, "iPhone")) return DeviceTypeIPhone;
    if (same(text, "iPad")) return DeviceTypeIPad;
    if (same(text, "android")) return DeviceTypeAndroid;
    return DeviceTypeOther;
}

Platform TypeConvert::toPlatform(const char* text) {
    if (same(text, "appstore")) return PlatformAppStore;
    if (same(text, "googleplay")) return PlatformGooglePlay;
    if (same(text, "h5")) return PlatformH5;
    return PlatformOther;
}

DeviceDirection TypeConvert::toDeviceDirection(const char* text) {
    return same(text, "h") ? DeviceDirectionHorizontal : DeviceDirectionVertical;
}

Mode TypeConvert::toMode(const char* text) { return same(text, "screen") ? ModeScreen : ModeStickee; }

} // namespace quorbit
