// Decompression of zlib or gzip streams (the header is detected), for pictures that data files
// carry inline. A bound on the output keeps a hostile stream from exhausting memory.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// False when the bytes are not a complete zlib/gzip stream or inflate past `limit` bytes.
bool inflateData(const std::string& compressed, std::string& out, size_t limit = 32u << 20);

} // namespace engine
