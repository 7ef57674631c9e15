// A picture-glyph label that can count: setText(text, seconds) runs the number shown up (or
// down) to the new one. getText answers the last text asked for, which a running count may not
// show yet; a new count starts from that text, not from the value on screen. The maximum length
// and the remainder are kept for callers only.
#pragma once

#include <string>

#include "ui/KVImageLabelSprite.h"

class KVImageLabelSpriteFormated : public KVImageLabelSprite {
public:
    KVImageLabelSpriteFormated() = default;
    // The tag of the running count.
    static constexpr int kCountActionTag = 1;

    static KVImageLabelSpriteFormated* create(KVImageLabelSpriteFileType fileType,
                                              KVImageLabelSpriteTextAlignment alignment, unsigned maxLength,
                                              unsigned remainder);

    std::string getText() const override { return targetText_; }
    // Nothing when the text is the target already.
    void setText(const char* text) override;
    // Counts to `text` over `duration` seconds; 0 is the same as setText(text).
    virtual void setText(const char* text, float duration);
    virtual unsigned getMaxLength() const { return maxLength_; }
    virtual void setMaxLength(unsigned maxLength) { maxLength_ = maxLength; }
    virtual unsigned getRemainder() const { return remainder_; }
    virtual void setRemainder(unsigned remainder) { remainder_ = remainder; }

    // Redraws only when the text differs from what is drawn.
    void displayString(const char* text);

private:
    std::string targetText_;
    unsigned maxLength_ = 0;
    unsigned remainder_ = 0;
};
