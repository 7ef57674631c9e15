// The interstitial view on Android displays nothing: show() makes no Java call and calls no
// callback, so on Android an interstitial is never shown, presented or clicked.
#pragma once

#include "quorbit/Platform/ScreenShower.h"

namespace quorbit {

class ScreenShowerAndroid : public ScreenShower {
public:
    void show() override {}
};

} // namespace quorbit
