// Outside text (a script line, a path, an option's value) made safe for one line on a terminal:
// control bytes, DEL, C1 controls and bytes that are not UTF-8 become \xNN, and a backslash
// becomes "\\", so an ESC in a script cannot clear the screen or forge another line. Header-only:
// the script reader, which the fuzzer builds from its own source, uses it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace host {

namespace escaping {

inline void addHex(std::string& out, unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

// Length of the well-formed UTF-8 sequence at `at` that is not a C1 control, or 0.
inline size_t printableSequence(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4                    ? 4
                                                                            : 0;
    if (length == 0 || at + length > text.size()) return 0;
    unsigned int code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code <= 0x9F ? 0 : length;
}

} // namespace escaping

inline std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\') {
            out += "\\\\";
            ++i;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++i;
        } else if (const size_t length = byte >= 0x80 ? escaping::printableSequence(text, i) : 0) {
            out.append(text, i, length);
            i += length;
        } else {
            escaping::addHex(out, byte);
            ++i;
        }
    }
    return out;
}

} // namespace host
