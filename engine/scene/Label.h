// A text node of one of three kinds:
//   - TTF: a TrueType file (resource name or path) at a size;
//   - system font: the system font family (Latin and CJK), whatever font name is asked for,
//     unless the name is a font file that exists;
//   - BMFont: an AngelCode bitmap font (.fnt and its page pictures), one quad per glyph.
// Sizes are in design units and drive placement: a TTF or system label's content size is its
// drawn text (or its dimensions when set); a bitmap label's is the font file's advances and
// line height, both divided by the content scale factor like a sprite's pictures. Text is drawn
// white and tinted by the node's colour (setTextColor sets that colour). Factories return null
// with a log line when the font or a page picture is missing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

class Label : public Node {
public:
    enum class Kind { TTF, SYSTEM_FONT, BMFONT };

    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // `maxLineWidth` above zero wraps at spaces; `imageOffset` moves every glyph (in pixels).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2());

    Label();
    ~Label() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                        float maxLineWidth, const Vec2& imageOffset);

    Kind getKind() const { return kind_; }
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // TTF and system labels: the box the text is laid out in (zero: as large as the text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // Bitmap labels: the width past which lines wrap (zero: no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setTextColor(const Color4B& color);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    // Bitmap labels: the font's line height in design units.
    float getLineHeight() const;
    size_t getStringNumLines() const { return lines_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

private:
    struct Glyph {
        Texture2D* page;
        Rect rect;    // in the page, pixels
        Vec2 origin;  // lower-left corner in the label, design units
        Size size;    // design units
    };
    void updateContent();
    void layoutTrueType();
    void layoutBitmap();
    void clearGlyphs();

    Kind kind_ = Kind::TTF;
    std::string text_;
    std::string fontFile_;  // the font's full path
    float fontSize_ = 0;
    Size dimensions_;
    float maxLineWidth_ = 0;
    Vec2 imageOffset_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    size_t lines_ = 0;

    Texture2D* texture_ = nullptr;  // TTF and system labels
    std::shared_ptr<const BMFontConfiguration> font_;
    std::vector<Texture2D*> pages_;  // retained
    std::vector<Glyph> glyphs_;
};

} // namespace engine
