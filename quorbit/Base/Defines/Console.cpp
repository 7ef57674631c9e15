#include "quorbit/Base/Defines/Console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "quorbit/Platform/AndroidLog.h"

namespace quorbit {
namespace {

constexpr size_t kFirstBufferSize = 16 * 1024;
// A format that keeps failing is dropped after this many larger buffers.
constexpr int kMaxAttempts = 4;

std::mutex& logLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

void Console::log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    std::lock_guard<std::mutex> lock(logLock());
    size_t size = kFirstBufferSize;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt, size *= 2) {
        char* buffer = static_cast<char*>(std::malloc(size));
        if (!buffer) break;
        // Each attempt formats from its own copy: a va_list is spent once it has been read.
        va_list attemptArgs;
        va_copy(attemptArgs, args);
        // Room for the text, the newline and the terminator.
        int written = std::vsnprintf(buffer, size - 3, format, attemptArgs);
        va_end(attemptArgs);
        if (written < 0) {
            std::free(buffer);
            continue;
        }
        size_t length = std::strlen(buffer);
        buffer[length] = '\n';
        buffer[length + 1] = '\0';
        AndroidLog::write(AndroidLog::Debug, kTag, buffer);
        std::free(buffer);
        break;
    }
    va_end(args);
}

} // namespace quorbit
