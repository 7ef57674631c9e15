#include "ui/KVImageLabelSpriteFormated.h"

#include <cstdlib>

#include "ui/KVImageLabelSpriteFromTo.h"

using namespace engine;

namespace {

// Leading decimal digits (with an optional sign); none reads as 0.
long long leadingNumber(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

} // namespace

KVImageLabelSpriteFormated* KVImageLabelSpriteFormated::create(KVImageLabelSpriteFileType fileType,
                                                               KVImageLabelSpriteTextAlignment alignment,
                                                               unsigned maxLength, unsigned remainder) {
    auto* label = createWithInit<KVImageLabelSpriteFormated>();
    if (!label) return nullptr;
    label->setFileType(fileType);
    label->setAlignment(alignment);
    label->setMaxLength(maxLength);
    label->setRemainder(remainder);
    return label;
}

void KVImageLabelSpriteFormated::setText(const char* text) {
    const std::string value = text ? text : "";
    if (value == targetText_) return;
    targetText_ = value;
    displayString(value.c_str());
}

void KVImageLabelSpriteFormated::setText(const char* text, float duration) {
    const std::string value = text ? text : "";
    if (value == targetText_) return;
    if (duration == 0) {
        setText(value.c_str());
        return;
    }
    const std::string from = targetText_.empty() ? "0" : targetText_;
    stopActionByTag(kCountActionTag);
    auto* count = KVImageLabelSpriteFromTo::create(duration, leadingNumber(from), leadingNumber(value));
    if (count) {
        count->setTag(kCountActionTag);
        runAction(count);
    }
    targetText_ = value;
}

void KVImageLabelSpriteFormated::displayString(const char* text) {
    const std::string value = text ? text : "";
    if (value == KVImageLabelSprite::getText()) return;
    KVImageLabelSprite::setText(value.c_str());
}
