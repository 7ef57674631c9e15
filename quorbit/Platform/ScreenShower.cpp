#include "quorbit/Platform/ScreenShower.h"

#include "quorbit/Platform/jni/ScreenShowerAndroid.h"

namespace quorbit {

ScreenShower* ScreenShower::getInstance() {
    static ScreenShowerAndroid instance;
    return &instance;
}

} // namespace quorbit
