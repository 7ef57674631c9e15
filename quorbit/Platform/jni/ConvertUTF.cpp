// Strict UTF-16 to UTF-8 conversion for Java strings.
#include "quorbit/Platform/jni/JniBridge.h"

namespace quorbit {

bool convertUTF16ToUTF8String(const std::u16string& in, std::string& out) {
    out.clear();
    if (in.empty()) return true;

    std::u16string swapped;
    const std::u16string* source = &in;
    if (in[0] == 0xFFFE) {
        swapped = in;
        for (auto& unit : swapped)
            unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
        source = &swapped;
    }
    size_t i = (*source)[0] == 0xFEFF ? 1 : 0;

    out.reserve(source->size() * 4 + 1);
    for (; i < source->size(); ++i) {
        char32_t cp = (*source)[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= source->size()) break;
            const char32_t low = (*source)[i + 1];
            if (low < 0xDC00 || low > 0xDFFF) break;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            break;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    if (i < source->size()) { // stopped at an unpaired surrogate
        out.clear();
        return false;
    }
    out.shrink_to_fit();
    return true;
}

} // namespace quorbit
