#include "host/StopSignals.h"

#include <csignal>

#include <SDL.h>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace host {

namespace {

volatile std::sig_atomic_t g_received = 0;

void note(int signal) { g_received = signal; }

// The timer's target: it lives as long as the process.
class Watcher : public engine::Ref {};

} // namespace

void StopSignals::install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void StopSignals::endGameWhenReceived() {
    static Watcher* watcher = new Watcher();
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            if (received()) engine::Director::getInstance()->end();
        },
        watcher, 0, false, "stop-signals");
}

int StopSignals::received() { return g_received; }

std::string StopSignals::name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "signal " + std::to_string(signal);
    }
}

void StopSignals::clear() { g_received = 0; }

} // namespace host
