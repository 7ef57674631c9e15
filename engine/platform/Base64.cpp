#include "engine/platform/Base64.h"

#include <cstdint>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string Base64::encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                     uint8_t(bytes[i + 2]);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::decode(const std::string& text, std::string& bytes) {
    bytes.clear();
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
    if (packed.size() % 4 != 0) return false;
    // A bad character found part way leaves nothing of what came before it.
    const auto refuse = [&bytes] {
        bytes.clear();
        return false;
    };
    for (size_t i = 0; i < packed.size(); i += 4) {
        int pad = 0;
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = packed[i + j];
            int v = 0;
            if (c == '=') {
                // Padding only in the last group's last one or two places.
                if (i + 4 != packed.size() || j < 2 || (j == 2 && packed[i + 3] != '=')) return refuse();
                ++pad;
            } else {
                if (pad > 0 || (v = sextet(c)) < 0) return refuse();
            }
            n = n << 6 | uint32_t(v);
        }
        bytes += char(n >> 16);
        if (pad < 2) bytes += char((n >> 8) & 0xFF);
        if (pad < 1) bytes += char(n & 0xFF);
    }
    return true;
}

} // namespace engine
