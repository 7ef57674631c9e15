#include "quorbit/Platform/LifecycleHooks.h"

#include <mutex>
#include <vector>

namespace quorbit {
namespace {

struct Hooks {
    std::mutex lock;
    std::vector<LifecycleHooks::Hook> weakup;
    std::vector<LifecycleHooks::Hook> sleep;
};

Hooks& hooks() {
    static Hooks* h = new Hooks; // kept for the process: Java threads may pause while it exits
    return *h;
}

void run(std::vector<LifecycleHooks::Hook> Hooks::*list) {
    std::vector<LifecycleHooks::Hook> copy;
    {
        std::lock_guard<std::mutex> guard(hooks().lock);
        copy = hooks().*list;
    }
    for (auto& hook : copy) {
        if (hook) hook();
    }
}

} // namespace

void LifecycleHooks::addWeakup(const Hook& hook) {
    std::lock_guard<std::mutex> guard(hooks().lock);
    hooks().weakup.push_back(hook);
}

void LifecycleHooks::addSleep(const Hook& hook) {
    std::lock_guard<std::mutex> guard(hooks().lock);
    hooks().sleep.push_back(hook);
}

void LifecycleHooks::runWeakup() { run(&Hooks::weakup); }
void LifecycleHooks::runSleep() { run(&Hooks::sleep); }

} // namespace quorbit
