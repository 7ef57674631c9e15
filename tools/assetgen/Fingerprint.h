// Cheap content fingerprints (64-bit FNV-1a) that decide whether an output is still current.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace assetgen {

class Fingerprint {
public:
    Fingerprint& add(std::string_view bytes);
    Fingerprint& add(uint64_t value);
    // Adds the file's bytes; false (and nothing added) when it cannot be read.
    bool addFile(const std::string& path);
    uint64_t value() const { return hash_; }
    std::string hex() const;

private:
    uint64_t hash_ = 14695981039346656037ull;
};

} // namespace assetgen
