#include "quorbit/Managers/PictureFile.h"

#include <cstdio>

namespace quorbit {

std::string PictureFile::requestURLOf(const std::string& pictureURL) {
    if (pictureURL.size() <= 1) return std::string();
    if (pictureURL.compare(0, 2, "//") == 0) return "http:" + pictureURL;
    return pictureURL;
}

bool PictureFile::writeWhole(const std::string& path, const std::vector<char>& body) {
    if (path.empty() || body.empty()) return false;
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    // fclose flushes: a failure there is a short write too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace quorbit
