/*
 * Fills the label's character map for the ten digits and turns integers into text, leaving the
 * layout to the base class. Call mapDigits before setNumber, or the digits have no pictures to
 * draw.
 */
#include "minigames/framework/MiniGameImageLabelSprite.h"

#include <string>

using namespace engine;

MiniGameImageLabelSprite* MiniGameImageLabelSprite::node() { return createWithInit<MiniGameImageLabelSprite>(); }

void MiniGameImageLabelSprite::mapDigits(const char* (*path)(const char*), const char* prefix) {
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string character = std::to_string(digit);
        // A null prefix counts as empty and a null path leaves the bare file name; "score_" with
        // digit 7 gives "score_7.png".
        const std::string file = std::string(prefix ? prefix : "") + character + ".png";
        mapTextWithImageName(character.c_str(), path ? path(file.c_str()) : file.c_str());
    }
}

void MiniGameImageLabelSprite::setTextWithSpace(const char* text, float space,
                                                MiniGameImageLabelSpriteFileType fileType,
                                                MiniGameImageLabelSpriteTextAlignment alignment) {
    Node::setAnchorPoint(Vec2(0, 0));
    KVImageLabelSprite::setAnchorPoint(Vec2(0, 0));
    // The casts pass the numbers through unchanged, so both enums must keep the same values as the
    // toolkit's.
    KVImageLabelSprite::setTextWithSpace(text, space, static_cast<KVImageLabelSpriteFileType>(fileType),
                                         static_cast<KVImageLabelSpriteTextAlignment>(alignment));
}

void MiniGameImageLabelSprite::setNumber(int value, MiniGameImageLabelSpriteTextAlignment alignment) {
    setTextWithSpace(std::to_string(value).c_str(), 0, MiniGameImageLabelSpriteFileTypeImage, alignment);
}
