// The application delegate: brings up ads, the remote configuration, the display, the sound and
// the shared state at launch and runs the title; answers the app leaving for the background and
// coming back. Made once by the start hook (or the desktop program) and kept until the process
// ends. Game thread only.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/core/Application.h"

class WeakListener;

class GameApplication : public engine::Application {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;
    // More than this many seconds away lets the shortcut offer be asked for again.
    static constexpr int64_t kShortcutAwaySeconds = 45;

    GameApplication();
    // The process never ends its delegate; tests do, and take the listener with it.
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The shortcut-offer check, when the app has been away long enough (always at launch).
    void showAddShortcutDialog();

    // The 640 x 960 design stretched on one side to the screen's shape.
    static engine::Size fitDesignSize(const engine::Size& frameSize);

    int64_t getBackgroundTime() const { return backgroundTime; }
    bool getIsInBackground() const { return isInBackground; }
    WeakListener* getWeakListener() const { return weakListener; }

private:
    // Wall-clock seconds of the last departure; 64 bits, so it does not wrap in 2038.
    int64_t backgroundTime = 0;
    bool isInBackground = false;
    WeakListener* weakListener = nullptr;  // one reference held
};
