// printf-style formatting into a std::string.
#pragma once

#include <string>

namespace quorbit {

class StringUtil {
public:
    // The formatted text, cut at 102,399 bytes; empty when formatting fails.
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

} // namespace quorbit
