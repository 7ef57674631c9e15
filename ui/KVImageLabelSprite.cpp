#include "ui/KVImageLabelSprite.h"

#include "engine/base/Log.h"

using namespace engine;

KVImageLabelSprite* KVImageLabelSprite::node() { return createWithInit<KVImageLabelSprite>(); }

void KVImageLabelSprite::setColor(const Color3B& color) {
    for (Sprite* glyph : glyphs_) glyph->setColor(color);
}

void KVImageLabelSprite::setText(const char* text) { setTextWithSpace(text, space_, fileType_, alignment_); }

void KVImageLabelSprite::mapTextWithImageName(const char* text, const char* imageName) {
    if (!text || !imageName) return;
    characterMap_[text] = imageName;
}

Sprite* KVImageLabelSprite::makeGlyph(char character, KVImageLabelSpriteFileType fileType) const {
    auto it = characterMap_.find(std::string(1, character));
    if (it == characterMap_.end()) {
        log("KVImageLabelSprite: no picture for '%c'", character);
        return nullptr;
    }
    return fileType == KVImageLabelSpriteFileTypeImage ? Sprite::create(it->second)
                                                       : Sprite::createWithSpriteFrameName(it->second);
}

void KVImageLabelSprite::setTextWithSpace(const char* text, float space, KVImageLabelSpriteFileType fileType,
                                          KVImageLabelSpriteTextAlignment alignment) {
    const std::string value = text ? text : "";
    space_ = value.size() < 2 ? 0 : space;
    text_ = value;

    glyphs_.clear();
    removeAllChildrenWithCleanup(true);

    float rowWidth = 0;
    for (char c : value) {
        Sprite* glyph = makeGlyph(c, fileType);
        if (!glyph) continue;
        glyphs_.pushBack(glyph);
        rowWidth += glyph->getContentSize().width + space;
    }

    float offset = 0;
    if (alignment == KVImageLabelSpriteTextAlignmentCenter)
        offset = -rowWidth / 2;
    else if (alignment != KVImageLabelSpriteTextAlignmentLeft)
        offset = -rowWidth;

    for (size_t i = 0; i < glyphs_.size(); ++i) {
        Sprite* glyph = glyphs_.at(i);
        glyph->setAnchorPoint(glyphAnchor_);
        glyph->setPosition(static_cast<float>(i) * (glyph->getContentSize().width + space) + offset, 0);
        addChild(glyph);
    }
}
