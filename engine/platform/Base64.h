// Standard base64 (RFC 4648, with padding), for bytes that a text format cannot carry.
#pragma once

#include <string>

namespace engine {

class Base64 {
public:
    static std::string encode(const std::string& bytes);
    // False, with `bytes` empty, on a character outside the alphabet or a bad length;
    // whitespace is skipped.
    static bool decode(const std::string& text, std::string& bytes);
};

} // namespace engine
