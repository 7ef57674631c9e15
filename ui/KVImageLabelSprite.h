// A number (or any short text) drawn with one picture per character: each byte of the text is
// looked up in a character map and becomes a glyph sprite, laid out as a row of equal cells
// (glyph i at i x (its width + space), shifted for the alignment). The label keeps no content
// size of its own. A character without a mapped picture, or whose picture does not load, is
// left out with a log line. Game thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/KVImageLabelSpriteTypes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class KVImageLabelSprite : public engine::Node {
public:
    KVImageLabelSprite() = default;
    // An empty label that maps no characters.
    static KVImageLabelSprite* node();

    // Tints the glyphs shown now; the label's own colour and later glyphs keep the default.
    void setColor(const engine::Color3B& color) override;
    virtual std::string getText() const { return text_; }
    virtual void setText(const char* text);
    virtual float getSpace() const { return space_; }
    virtual void setSpace(float space) { space_ = space; }
    virtual KVImageLabelSpriteFileType getFileType() const { return fileType_; }
    virtual void setFileType(KVImageLabelSpriteFileType fileType) { fileType_ = fileType; }
    virtual KVImageLabelSpriteTextAlignment getAlignment() const { return alignment_; }
    virtual void setAlignment(KVImageLabelSpriteTextAlignment alignment) { alignment_ = alignment; }

    // A later call for the same character replaces its picture.
    void mapTextWithImageName(const char* text, const char* imageName);
    // The anchor given to every glyph from the next text change on; the node's own anchor is
    // left alone (through a plain node pointer the node's anchor is what changes).
    void setAnchorPoint(engine::Vec2 anchor) { glyphAnchor_ = anchor; }
    const engine::Vec2& getGlyphAnchorPoint() const { return glyphAnchor_; }
    // Redraws with these values. A text shorter than two characters also sets the stored space
    // to 0 for later texts.
    void setTextWithSpace(const char* text, float space, KVImageLabelSpriteFileType fileType,
                          KVImageLabelSpriteTextAlignment alignment);
    size_t getImageLabelCount() const { return glyphs_.size(); }
    const engine::RefVector<engine::Sprite>& getGlyphs() const { return glyphs_; }

private:
    engine::Sprite* makeGlyph(char character, KVImageLabelSpriteFileType fileType) const;

    engine::RefVector<engine::Sprite> glyphs_;
    std::map<std::string, std::string> characterMap_;
    engine::Vec2 glyphAnchor_;
    float space_ = 0;
    KVImageLabelSpriteFileType fileType_ = KVImageLabelSpriteFileTypeImage;
    KVImageLabelSpriteTextAlignment alignment_ = KVImageLabelSpriteTextAlignmentLeft;
    std::string text_;
};

#pragma GCC diagnostic pop
