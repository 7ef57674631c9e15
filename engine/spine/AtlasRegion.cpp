#include "engine/spine/AtlasRegion.h"

namespace engine::spine {

void AtlasRegion::originalToPage(float s, float t, float& pageX, float& pageY) const {
    // Into the packed picture: the original's top whitespace is what lies above it.
    const float topWhitespace = static_cast<float>(originalHeight - height - offsetY);
    const float lx = s * static_cast<float>(originalWidth) - static_cast<float>(offsetX);
    const float ly = t * static_cast<float>(originalHeight) - topWhitespace;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float px = lx, py = ly;
    switch (degrees) {
    case 90:  px = ly;     py = w - lx; break;  // top edge became the left edge
    case 180: px = w - lx; py = h - ly; break;
    case 270: px = h - ly; py = lx;     break;
    default: break;
    }
    pageX = static_cast<float>(x) + px;
    pageY = static_cast<float>(y) + py;
}

} // namespace engine::spine
