#include "engine/base/Check.h"

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::mutex& handlerMutex() {
    static std::mutex mutex;
    return mutex;
}

CheckHandler& handlerSlot() {
    static CheckHandler handler;
    return handler;
}

CheckHandler& watcherSlot() {
    static CheckHandler watcher;
    return watcher;
}

CheckHandler replace(CheckHandler& slot, CheckHandler next) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    CheckHandler previous = std::move(slot);
    slot = std::move(next);
    return previous;
}

std::atomic<uint64_t> g_failures{0};

} // namespace

CheckHandler setCheckHandler(CheckHandler handler) { return replace(handlerSlot(), std::move(handler)); }

CheckHandler setCheckWatcher(CheckHandler watcher) { return replace(watcherSlot(), std::move(watcher)); }

uint64_t checkFailureCount() { return g_failures.load(std::memory_order_relaxed); }

bool reportCheckFailure(const char* condition, const char* what, const char* file, int line) {
    g_failures.fetch_add(1, std::memory_order_relaxed);
    writeLog(LogPriority::Error, "engine",
             format("engine check failed: %s (%s) at %s:%d", what ? what : "", condition ? condition : "",
                    file ? file : "?", line));
    CheckHandler watcher, handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        watcher = watcherSlot();
        handler = handlerSlot();
    }
    const CheckFailure failure{condition, what, file, line};
    if (watcher) watcher(failure);
    if (handler) handler(failure);
    return false;
}

} // namespace engine
