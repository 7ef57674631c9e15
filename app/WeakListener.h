// A node that belongs to no scene: the application delegate keeps it alive so that the
// scheduler can call it as a target whatever scene runs. It runs the configuration refresh a
// moment after a return to the foreground and answers the cross-promotion list's installed-app
// test.
#pragma once

#include "engine/scene/Node.h"

class CustomCBData;

class WeakListener : public engine::Node {
public:
    static constexpr float kRefreshDelay = 0.4f;
    static constexpr const char* kRefreshKey = "WeakListener::doRefreshConfig";

    WeakListener() = default;
    // Null when init fails (it does not).
    static WeakListener* create();
    bool init() override;

    // The configuration refresh, once, kRefreshDelay seconds from now. Asking again while one is
    // pending keeps the one.
    void refreshConfig();
    void doRefreshConfig(float);

    // Whether the entry's app is on the device, as the Java side says.
    static bool checkAppIsInstall(const CustomCBData& data);
};
