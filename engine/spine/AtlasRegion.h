// One packed picture of a texture atlas: where it lies on its page and how it sat in the
// original image before whitespace was stripped.
#pragma once

#include <string>

namespace engine::spine {

struct AtlasRegion {
    std::string name;
    int page = 0;            // index into Atlas::getPages()
    int x = 0, y = 0;        // top-left corner on the page, in pixels, y down
    int width = 0;           // packed size as the picture is seen (before it was turned)
    int height = 0;
    int offsetX = 0;         // packed picture's lower-left corner inside the original, y up
    int offsetY = 0;
    int originalWidth = 0;   // the image before whitespace was stripped
    int originalHeight = 0;
    int degrees = 0;         // 0, 90, 180 or 270: turned counter-clockwise when packed
    int index = -1;

    // Size the region takes on the page (width and height swap when turned a quarter).
    int pageWidth() const { return degrees == 90 || degrees == 270 ? height : width; }
    int pageHeight() const { return degrees == 90 || degrees == 270 ? width : height; }

    // Maps a point of the original image, s to the right and t downward (0..1 over the whole
    // original, as mesh UVs are stored), to page pixels (y down).
    void originalToPage(float s, float t, float& pageX, float& pageY) const;
};

} // namespace engine::spine
