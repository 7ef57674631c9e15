#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

// UTF-8 to code points; a broken sequence becomes U+FFFD and decoding goes on after its lead byte.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = uint8_t(s[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        uint32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1fu : extra == 2 ? lead & 0x0fu : lead & 0x07u;
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = uint8_t(s[i + size_t(k)]);
            if ((next & 0xc0) != 0x80) ok = false;
            cp = cp << 6 | (next & 0x3fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

template <typename Init>
Label* makeLabel(Init init) {
    auto* label = new Label();
    if (!init(label)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

} // namespace

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() {
    if (texture_) texture_->release();
    for (Texture2D* p : pages_) p->release();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeLabel([&](Label* l) { return l->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeLabel(
        [&](Label* l) { return l->initWithSystemFont(text, fontName, fontSize, dimensions, hAlign, vAlign); });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, const Vec2& imageOffset) {
    return makeLabel([&](Label* l) { return l->initWithBMFont(fntFile, text, hAlign, maxLineWidth, imageOffset); });
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!init()) return false;
    const std::string full = FontRasterizer::resolveFontFile(fontFile);
    if (full.empty()) {
        log("Label: no font file \"%s\"", fontFile.c_str());
        return false;
    }
    if (fontSize <= 0 || FontRasterizer::getInstance()->lineHeight(full, std::max(1, int(std::lround(fontSize * contentScale())))) <= 0) {
        log("Label: cannot use font \"%s\" at size %g", fontFile.c_str(), fontSize);
        return false;
    }
    kind_ = Kind::TTF;
    fontFile_ = full;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    text_ = text;
    updateContent();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // A font name that is a font file is used as it is; any other name means the system font.
    const bool isFile = fontName.size() > 4 && FontRasterizer::resolveFontFile(fontName).size() > 0;
    const std::string path = isFile ? fontName : FontRasterizer::systemFontPath();
    if (path.empty()) {
        log("Label: no system font installed");
        return false;
    }
    if (!initWithTTF(text, path, fontSize, dimensions, hAlign, vAlign)) return false;
    kind_ = Kind::SYSTEM_FONT;
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                           float maxLineWidth, const Vec2& imageOffset) {
    if (!init()) return false;
    std::shared_ptr<const BMFontConfiguration> font = BMFontConfiguration::cached(fntFile);
    if (!font) return false;  // the parser said why
    std::vector<Texture2D*> pages;
    for (const std::string& page : font->getPagePaths()) {
        Texture2D* t = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
        if (!t) {
            log("Label: bitmap font \"%s\" has no page picture \"%s\"", fntFile.c_str(), page.c_str());
            for (Texture2D* p : pages) p->release();
            return false;
        }
        t->retain();
        pages.push_back(t);
    }
    kind_ = Kind::BMFONT;
    font_ = std::move(font);
    pages_ = std::move(pages);
    fontFile_ = FileUtils::getInstance()->fullPathForFilename(fntFile);
    hAlign_ = hAlign;
    maxLineWidth_ = maxLineWidth;
    imageOffset_ = imageOffset;
    text_ = text;
    updateContent();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == hAlign_ && vAlign == vAlign_) return;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    updateContent();
}

void Label::setTextColor(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

float Label::getLineHeight() const {
    if (font_) return float(font_->getLineHeight()) / contentScale();
    const int px = FontRasterizer::getInstance()->lineHeight(fontFile_, std::max(1, int(std::lround(fontSize_ * contentScale()))));
    return float(px) / contentScale();
}

void Label::updateContent() {
    if (kind_ == Kind::BMFONT)
        layoutBitmap();
    else
        layoutTrueType();
}

void Label::layoutTrueType() {
    const float f = contentScale();
    RasterizedText raster;
    const int pixelSize = std::max(1, int(std::lround(fontSize_ * f)));
    const Size box(dimensions_.width * f, dimensions_.height * f);
    if (!FontRasterizer::getInstance()->rasterize(fontFile_, pixelSize, text_, hAlign_, vAlign_, box, raster)) {
        setContentSize(Size());
        return;
    }
    if (raster.width > 0 && raster.height > 0) {
        if (!texture_) texture_ = new Texture2D();
        texture_->initWithData(raster.rgba.data(), raster.width, raster.height);
    } else if (texture_) {
        texture_->release();
        texture_ = nullptr;
    }
    lines_ = text_.empty() ? 0 : size_t(std::count(text_.begin(), text_.end(), '\n')) + 1;
    setContentSize(Size(float(raster.width) / f, float(raster.height) / f));
}

void Label::clearGlyphs() { glyphs_.clear(); }

void Label::layoutBitmap() {
    clearGlyphs();
    const float f = contentScale();
    const BMFontConfiguration& font = *font_;
    const std::vector<uint32_t> chars = decodeUtf8(text_);
    const float maxWidthPx = maxLineWidth_ > 0 ? maxLineWidth_ * f : 0;

    // Break into lines (at '\n', and at spaces past the maximum width), in font pixels.
    struct Placed { uint32_t cp; float x; };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0.f);
    float pen = 0;
    uint32_t previous = 0;
    size_t lastSpace = std::string::npos;  // index in the current line
    for (uint32_t cp : chars) {
        if (cp == '\n') {
            widths.back() = pen;
            lines.emplace_back();
            widths.push_back(0);
            pen = 0;
            previous = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const BMFontGlyph* g = font.glyph(cp);
        if (!g) {
            log("Label: bitmap font \"%s\" has no character U+%04X", fontFile_.c_str(), cp);
            continue;
        }
        pen += float(font.kerning(previous, cp));
        if (maxWidthPx > 0 && cp != ' ' && pen + float(g->xAdvance) > maxWidthPx && lastSpace != std::string::npos) {
            // Carry the word after the last space to a new line.
            std::vector<Placed> word(lines.back().begin() + long(lastSpace) + 1, lines.back().end());
            widths.back() = lines.back()[lastSpace].x;
            lines.back().resize(lastSpace);
            lines.emplace_back();
            widths.push_back(0);
            const float shift = word.empty() ? pen : word.front().x;
            for (Placed& p : word) p.x -= shift;
            pen -= shift;
            lines.back() = std::move(word);
            lastSpace = std::string::npos;
        }
        if (cp == ' ') lastSpace = lines.back().size();
        lines.back().push_back({cp, pen});
        pen += float(g->xAdvance);
        previous = cp;
    }
    widths.back() = pen;
    lines_ = text_.empty() ? 0 : lines.size();

    const float lineHeight = float(font.getLineHeight());
    const float widest = *std::max_element(widths.begin(), widths.end());
    const float totalHeight = lineHeight * float(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const float shift = hAlign_ == TextHAlignment::CENTER  ? (widest - widths[li]) / 2
                            : hAlign_ == TextHAlignment::RIGHT ? widest - widths[li] : 0;
        for (const Placed& p : lines[li]) {
            const BMFontGlyph* g = font.glyph(p.cp);
            if (g->width == 0 || g->height == 0) continue;
            // Font pixels from the top-left of the label to the glyph's top-left.
            const float left = p.x + shift + float(g->xOffset) + imageOffset_.x;
            const float top = float(li) * lineHeight + float(g->yOffset) + imageOffset_.y;
            Glyph out;
            out.page = pages_[size_t(g->page)];
            out.rect = Rect(float(g->x), float(g->y), float(g->width), float(g->height));
            out.size = Size(float(g->width) / f, float(g->height) / f);
            out.origin = Vec2(left / f, (totalHeight - top - float(g->height)) / f);
            glyphs_.push_back(out);
        }
    }
    setContentSize(Size(widest / f, text_.empty() ? 0.f : totalHeight / f));
}

void Label::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (!renderer) return;
    const Color4B c(displayedColor_, displayedOpacity_);
    auto emit = [&](Texture2D* texture, const Rect& rect, const Vec2& at, const Size& size) {
        QuadCommand quad;
        quad.node = this;
        quad.texture = texture;
        quad.textureRect = rect;
        quad.corners[0] = nodeToWorld.apply(at);
        quad.corners[1] = nodeToWorld.apply(Vec2(at.x + size.width, at.y));
        quad.corners[2] = nodeToWorld.apply(Vec2(at.x, at.y + size.height));
        quad.corners[3] = nodeToWorld.apply(Vec2(at.x + size.width, at.y + size.height));
        for (auto& corner : quad.colors) corner = c;
        quad.blend = blend_;
        renderer->addQuad(getGlobalZOrder(), quad);
    };
    if (kind_ == Kind::BMFONT) {
        for (const Glyph& g : glyphs_) emit(g.page, g.rect, g.origin, g.size);
        return;
    }
    if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return;
    emit(texture_, Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())), Vec2(),
         getContentSize());
}

} // namespace engine
