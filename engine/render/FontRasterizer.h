// Text to pixels through SDL2_ttf: TrueType files by resource name or path, and the system
// font (a family with CJK coverage). Text is drawn white on transparent, so a node's colour
// tints it. Fonts stay open per (file, pixel size). Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct RasterizedText {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight RGBA rows, top first
};

class FontRasterizer {
public:
    static FontRasterizer* getInstance();

    // The full path of the system font; empty when none is installed.
    static const std::string& systemFontPath();
    // A font file by resource name or absolute path; empty when it is not a readable file.
    static std::string resolveFontFile(const std::string& file);

    // Draws `text` (UTF-8, '\n' breaks lines) with the font at `pixelSize`. A box width above
    // zero wraps lines to it; a box (both sides above zero) sizes the result, the text placed in
    // it by the alignments. False (and a log line) when the font cannot be opened.
    bool rasterize(const std::string& fontPath, int pixelSize, const std::string& text,
                   TextHAlignment hAlign, TextVAlignment vAlign, const Size& boxInPixels,
                   RasterizedText& out);
    // Height of one line of the font at that size, in pixels; 0 when the font cannot be opened.
    int lineHeight(const std::string& fontPath, int pixelSize);

    ~FontRasterizer();

private:
    FontRasterizer() = default;
    TTF_Font* font(const std::string& path, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace engine
