// The loading indicator on Android: nothing to show.
#pragma once

#include "quorbit/Platform/LoadingUI.h"

namespace quorbit {

class LoadingUIAndroid : public LoadingUI {
public:
    void show() override {}
    void hide() override {}
};

} // namespace quorbit
