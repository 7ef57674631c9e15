#include "quorbit/Platform/AndroidLog.h"

#include <cstdio>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace quorbit {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

AndroidLog::Sink& sinkSlot() {
    static AndroidLog::Sink sink;
    return sink;
}

} // namespace

void AndroidLog::write(int priority, const char* tag, const char* text) {
    const char* safeTag = tag ? tag : "";
    const char* safeText = text ? text : "";
#ifdef __ANDROID__
    __android_log_print(priority, safeTag, "%s", safeText);
#else
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = sinkSlot();
    }
    if (sink) {
        sink(priority, safeTag, safeText);
    } else {
        std::fprintf(stderr, "[%s] %s", safeTag, safeText);
    }
#endif
}

AndroidLog::Sink AndroidLog::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    Sink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

} // namespace quorbit
