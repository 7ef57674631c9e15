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
    static constexpr int kNoDisplay = 2;
    static constexpr const char* kTitle = "Sleepover party";
    // The exit dialog's question, as the phone's dialog puts it.
    static constexpr const char* kQuitQuestion = "Quit the game?";

    // Opens the window, launches `app` and runs frames until the window closes, the
    // application ends (the exit dialog's quit among the ways) or a stop signal comes. 0 on
    // those ends, 1 when no window could be made or the launch failed, kNoDisplay (with one
    // line on stderr pointing to --headless) when there is no display to show it on.
    // Back on a screen of the game asks, in a native message box, whether to quit.
    int run(engine::Application& app);
};

} // namespace host
