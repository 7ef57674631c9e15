// An AngelCode bitmap font in its text format (.fnt): line metrics, the glyph page pictures and
// one rectangle per character, plus kerning pairs. Parsing never throws: a file that cannot be
// read, has no `common` line, no page or no character gives null and one log line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFontGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the page picture, pixels, top-left origin
    int xOffset = 0, yOffset = 0;             // from the pen to the glyph's top-left, y down
    int xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
public:
    // Parses .fnt text. `fntPath` is the file's full path: page pictures are resolved beside it.
    static std::unique_ptr<BMFontConfiguration> parse(const std::string& text, const std::string& fntPath);
    // A resource name or absolute path, through the file utilities.
    static std::unique_ptr<BMFontConfiguration> loadFile(const std::string& file);
    // loadFile, parsed once per full path and kept (a failure is not kept). Game thread only.
    static std::shared_ptr<const BMFontConfiguration> cached(const std::string& file);
    static void purgeCache();

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getFontSize() const { return fontSize_; }
    const std::string& getFace() const { return face_; }
    // Full paths of the page pictures, by page id; a page may name a picture that is missing.
    const std::vector<std::string>& getPagePaths() const { return pages_; }
    const BMFontGlyph* glyph(uint32_t id) const;
    size_t glyphCount() const { return glyphs_.size(); }
    int kerning(uint32_t first, uint32_t second) const;

private:
    bool parseLine(const std::string& line, const std::string& folder);

    int lineHeight_ = 0;
    int base_ = 0;
    int fontSize_ = 0;
    std::string face_;
    bool hasCommon_ = false;
    std::vector<std::string> pages_;
    std::unordered_map<uint32_t, BMFontGlyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning_;
};

} // namespace engine
