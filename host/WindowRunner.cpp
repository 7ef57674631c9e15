#include "host/WindowRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/GLView.h"
#include "engine/core/MessageBox.h"
#include "engine/render/WindowRenderer.h"
#include "app/HostExitDialog.h"
#include "host/StopSignals.h"

namespace host {

namespace {

constexpr int kDesignWidth = 640, kDesignHeight = 960;

// The largest whole window of the design's shape that fits the usable screen, at most 1:1.
void fitToScreen(int& w, int& h) {
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, kDesignWidth, kDesignHeight};
    const float scale = std::min({1.f, float(usable.w) / kDesignWidth, float(usable.h - 40) / kDesignHeight});
    w = std::max(160, int(std::floor(kDesignWidth * scale)));
    h = std::max(240, int(std::floor(kDesignHeight * scale)));
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

int noDisplay(const char* why) {
    std::fprintf(stderr, "game_desktop: no display to open the window on (%s); add --headless to play without one\n", why);
    return WindowRunner::kNoDisplay;
}

bool isFocusChange(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

// Shows one of our message boxes. The focus it takes from the window (a window manager gives it
// to the box) is not the app leaving: a phone's dialog does not pause the activity, so the focus
// changes it caused are dropped instead of sending the game to the background and back.
int showModal(const SDL_MessageBoxData& box, int& chosen) {
    const int shown = SDL_ShowMessageBox(&box, &chosen);
    SDL_PumpEvents();
    SDL_FilterEvents([](void*, SDL_Event* e) { return isFocusChange(*e) ? 0 : 1; }, nullptr);
    return shown;
}

// The exit dialog as the phone's Java side shows it, in a native message box; Escape, Return and
// closing the box keep playing.
bool askToQuit(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Keep playing"},
        {0, 1, "Quit"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window, WindowRunner::kTitle,
                                 WindowRunner::kQuitQuestion, 2, buttons, nullptr};
    int chosen = 0;
    if (showModal(box, chosen) != 0) {
        engine::log("game_desktop: the exit dialog could not be shown: %s", SDL_GetError());
        return false;
    }
    return chosen == 1;
}

// The mouse, the keys and the window's focus, turned into the device's touches, back key and
// background; held arrow keys tilt the device.
class WindowInput {
public:
    WindowInput(engine::Application& app, engine::GLView& view, float toPixelsX, float toPixelsY)
        : app_(app), view_(view), toPixelsX_(toPixelsX), toPixelsY_(toPixelsY) {}

    // False when the window was closed.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: mouse(e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            if ((k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) && !e.key.repeat)
                view_.handleKeyEvent(engine::EventKeyboard::KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (mouseDown_) {
                    mouseDown_ = false;
                    view_.cancelAllTouches();
                }
                app_.applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                app_.applicationWillEnterForeground();
            }
            break;
        default: break;
        }
        return true;
    }

    // The device delivers samples at its own interval.
    static void tiltFromArrowKeys() {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const double tx = (keys[SDL_SCANCODE_RIGHT] ? 0.5 : 0) - (keys[SDL_SCANCODE_LEFT] ? 0.5 : 0);
        const double ty = (keys[SDL_SCANCODE_UP] ? 0.5 : 0) - (keys[SDL_SCANCODE_DOWN] ? 0.5 : 0);
        if (tx != 0 || ty != 0)
            engine::Device::queueAcceleration(engine::Acceleration{tx, ty, -1, double(SDL_GetTicks64()) / 1000.0});
    }

private:
    void mouse(const SDL_Event& e) {
        if (e.type == SDL_MOUSEMOTION && !mouseDown_) return;
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return;
        const int ids[] = {0};
        const float xs[] = {float(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x) * toPixelsX_};
        const float ys[] = {float(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y) * toPixelsY_};
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            view_.handleTouchesBegin(1, ids, xs, ys);
        } else if (e.type == SDL_MOUSEBUTTONUP) {
            mouseDown_ = false;
            view_.handleTouchesEnd(1, ids, xs, ys);
        } else {
            view_.handleTouchesMove(1, ids, xs, ys);
        }
    }

    engine::Application& app_;
    engine::GLView& view_;
    const float toPixelsX_, toPixelsY_;
    bool mouseDown_ = false;
};

// The window's whole life, inside SDL's: the renderer holds SDL objects, so it is gone before
// the caller quits SDL.
int playInWindow(engine::Application& app) {
    int w = 0, h = 0;
    fitToScreen(w, h);
    engine::WindowRenderer renderer(WindowRunner::kTitle, w, h);
    if (!renderer.isReady()) return 1;
    engine::MessageBoxRecord::setPresenter([&renderer](const engine::MessageBoxCall& call) {
        const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                          0, "OK"};
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, renderer.window(), call.title.c_str(),
                                     call.text.c_str(), 1, &ok, nullptr};
        int chosen = 0;
        if (showModal(box, chosen) != 0) engine::log("game_desktop: a message box could not be shown: %s", SDL_GetError());
    });
    hostexitdialog::install([&renderer] { return askToQuit(renderer.window()); });

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create(WindowRunner::kTitle);
    // The view's frame is the renderer's pixels (larger than the window on high-density screens).
    const int outW = renderer.getOutputWidth(), outH = renderer.getOutputHeight();
    view->setFrameSize(float(outW), float(outH));
    director->setOpenGLView(view);
    director->setRenderer(&renderer);
    app.initGLContextAttrs();
    const bool launched = app.applicationDidFinishLaunching();
    if (!launched) {
        engine::log("game_desktop: launch failed");
    } else {
        WindowInput input(app, *view, float(outW) / float(w), float(outH) / float(h));
        bool open = true;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        // A stop signal is looked at here, not only in a frame: a window in the background runs none.
        while (open && !director->isEnded() && !StopSignals::received()) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event e;
            while (SDL_PollEvent(&e)) open = input.handle(e) && open;
            WindowInput::tiltFromArrowKeys();
            director->mainLoop();
            // Keep to the frame interval when the renderer does not wait for the screen.
            const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency);
            const double interval = director->getAnimationInterval();
            if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
        }
        director->end();
        director->mainLoop();
    }
    director->setRenderer(nullptr);
    engine::MessageBoxRecord::setPresenter({});
    hostexitdialog::install({});
    return launched ? 0 : 1;
}

} // namespace

int WindowRunner::run(engine::Application& app) {
    // Asked for by name, a driver is the user's choice (a test's offscreen window included).
    if (!isSet("SDL_VIDEODRIVER")) {
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return noDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
        // Only the displays the environment names: SDL's own fallbacks would try every driver
        // (one of which writes its own error line) and end on one that shows nothing, a window
        // nobody can see that runs for ever.
        const char* drivers = !isSet("WAYLAND_DISPLAY") ? "x11" : !isSet("DISPLAY") ? "wayland" : "x11,wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    const int status = playInWindow(app);
    SDL_Quit();
    return status;
}

} // namespace host
