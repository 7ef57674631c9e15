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

std::atomic<uint64_t> g_failures{0};

} // namespace

CheckHandler setCheckHandler(CheckHandler handler) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    CheckHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

uint64_t checkFailureCount() { return g_failures.load(std::memory_order_relaxed); }

bool reportCheckFailure(const char* condition, const char* what, const char* file, int line) {
    g_failures.fetch_add(1, std::memory_order_relaxed);
    writeLog(LogPriority::Error, "engine",
             format("engine check failed: %s (%s) at %s:%d", what ? what : "", condition ? condition : "",
                    file ? file : "?", line));
    CheckHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = handlerSlot();
    }
    if (handler) handler(CheckFailure{condition, what, file, line});
    return false;
}

} // namespace engine
