// The desktop window: 640 x 960 design pixels scaled down to fit the screen, the mouse as the
// finger, Escape or Backspace as the device's back key, the arrow keys as tilt (half a g per
// axis while held), and focus lost or regained as the app going to the background and back.
#pragma once

namespace engine {
class Application;
}

namespace host {

class WindowRunner {
public:
    // Opens the window, launches `app` and runs frames until the window closes or the
    // application ends. 0 on a normal end, 1 when no window could be opened.
    int run(engine::Application& app);
};

} // namespace host
