// One page image of a texture atlas and how it should be sampled.
#pragma once

#include <cstdint>
#include <string>

namespace engine::spine {

struct AtlasPage {
    std::string name;        // as written in the atlas
    std::string path;        // resolved against the atlas file's folder
    int width = 0;           // 0 when the atlas leaves it out
    int height = 0;
    uint32_t minFilter = 0x2600;  // GL_NEAREST unless the atlas says otherwise
    uint32_t magFilter = 0x2600;
    bool repeatX = false;
    bool repeatY = false;
    bool premultipliedAlpha = false;
};

} // namespace engine::spine
