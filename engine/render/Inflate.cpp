#include "engine/render/Inflate.h"

#include <zlib.h>

namespace engine {

bool inflateData(const std::string& compressed, std::string& out, size_t limit) {
    out.clear();
    if (compressed.empty()) return false;
    z_stream zs{};
    // 15 window bits + 32: accept both zlib and gzip headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    zs.avail_in = uInt(compressed.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - zs.avail_out);
        if (out.size() > limit) { rc = Z_MEM_ERROR; break; }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) { rc = Z_DATA_ERROR; break; }  // truncated
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) { out.clear(); return false; }
    return true;
}

} // namespace engine
