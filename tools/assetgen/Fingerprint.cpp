#include "tools/assetgen/Fingerprint.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace assetgen {

Fingerprint& Fingerprint::add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    // Separates fields so ("ab","c") and ("a","bc") differ.
    hash_ ^= 0xff;
    hash_ *= 1099511628211ull;
    return *this;
}

Fingerprint& Fingerprint::add(uint64_t value) {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return add(std::string_view(bytes, 8));
}

bool Fingerprint::addFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    Fingerprint content;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            content.hash_ ^= static_cast<unsigned char>(buffer[static_cast<size_t>(i)]);
            content.hash_ *= 1099511628211ull;
        }
    }
    if (in.bad()) return false;
    add(content.value());
    return true;
}

std::string Fingerprint::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

} // namespace assetgen
