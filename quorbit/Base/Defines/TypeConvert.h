// The SDK's small enumerations and the wire strings they travel as in request and event bodies.
// String comparison is exact; an unknown text gives the enumeration's fallback value.
#pragma once

namespace quorbit {

// Based on int, so that any number a record stores is a valid value.
enum DeviceType : int { DeviceTypeOther = 0, DeviceTypeIPhone = 1, DeviceTypeIPad = 2, DeviceTypeAndroid = 3 };
enum Platform : int { PlatformOther = 0, PlatformAppStore = 1, PlatformGooglePlay = 2, PlatformH5 = 3 };
enum DeviceDirection : int { DeviceDirectionVertical = 0, DeviceDirectionHorizontal = 1 };
enum Mode : int { ModeScreen = 0, ModeStickee = 1 };
// Frame style of an interstitial; carried through unchanged.
using FrameType = int;

class TypeConvert {
public:
    static const char* toString(DeviceType type);           // "iPhone", "iPad", "android", else "undefine"
    static const char* toString(Platform platform);         // "appstore", "googleplay", "h5", else ""
    static const char* toString(DeviceDirection direction); // "h" for 1, else "v"
    static const char* toString(Mode mode);                 // "screen" for 0, else "stickee"

    static DeviceType toDeviceType(const char* text);           // unknown or null: 0
    static Platform toPlatform(const char* text);               // unknown or null: 0
    static DeviceDirection toDeviceDirection(const char* text); // unknown or null: 0 ("v")
    static Mode toMode(const char* text);                       // "screen": 0, anything else: 1

    static int toInt(FrameType frame) { return frame; }
    static FrameType toFrameType(int value) { return value; }
};

} // namespace quorbit
