// Writes small PNG pictures into a test's writable directory.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::testpics {

// A solid picture of `width` x `height` pixels; returns its full path.
inline std::string writePng(const std::string& dir, const std::string& name, int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
    Image image;
    image.initWithRawData(rgba.data(), width, height);
    const std::string path = dir + name;
    image.saveToFile(path);
    return path;
}

} // namespace engine::testpics
