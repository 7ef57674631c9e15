#include "quorbit/Platform/LoadingUI.h"

#include "quorbit/Platform/jni/LoadingUIAndroid.h"

namespace quorbit {

LoadingUI* LoadingUI::getInstance() {
    static LoadingUIAndroid instance;
    return &instance;
}

} // namespace quorbit
