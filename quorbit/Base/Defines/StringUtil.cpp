#include "quorbit/Base/Defines/StringUtil.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace quorbit {

std::string StringUtil::format(const char* format, ...) {
    std::string result;
    if (!format) return result;
    constexpr size_t kBufferSize = 100 * 1024;
    char* buffer = static_cast<char*>(std::malloc(kBufferSize));
    if (!buffer) return result;
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, kBufferSize, format, args);
    va_end(args);
    if (written >= 0) result = buffer;
    std::free(buffer);
    return result;
}

} // namespace quorbit
