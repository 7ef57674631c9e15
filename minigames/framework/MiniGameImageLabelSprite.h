// The mini-games' number label: one picture per character, laid out as a row from the label's
// origin (alignment 0), centred on it (1) or ending at it (any other value), each glyph
// anchored at its lower-left corner, glyph i at i x (its width + space). A character with no
// mapped picture (a minus sign, with the framework's digit maps) is left out with a log line.
// The picture-glyph label of the toolkit with the mini-games' names for its two kinds.
// Game thread only.
#pragma once

#include "ui/KVImageLabelSprite.h"

// 0: each image name is a file; any other value: a frame already in the sprite-frame cache.
enum MiniGameImageLabelSpriteFileType : int {
    MiniGameImageLabelSpriteFileTypeImage = 0,
    MiniGameImageLabelSpriteFileTypeFrame = 1,
};

// 0: the text starts at the origin; 1: it is centred on it; any other value: it ends there.
enum MiniGameImageLabelSpriteTextAlignment : int {
    MiniGameImageLabelSpriteTextAlignmentLeft = 0,
    MiniGameImageLabelSpriteTextAlignmentCenter = 1,
    MiniGameImageLabelSpriteTextAlignmentRight = 2,
};

class MiniGameImageLabelSprite : public KVImageLabelSprite {
public:
    MiniGameImageLabelSprite() = default;
    // An empty label that maps no characters, with its deferred release pending.
    static MiniGameImageLabelSprite* node();

    // Maps the ten digits "0" to "9" to `prefix` + digit + ".png", each through `path` (one of
    // MiniGameUtil's asset-path functions).
    void mapDigits(const char* (*path)(const char*), const char* prefix);

    using KVImageLabelSprite::setTextWithSpace;
    // Replaces the glyphs with those of `text`, drawn afresh.
    void setTextWithSpace(const char* text, float space, MiniGameImageLabelSpriteFileType fileType,
                          MiniGameImageLabelSpriteTextAlignment alignment);
    // The decimal text of `value`, drawn as above.
    void setNumber(int value, MiniGameImageLabelSpriteTextAlignment alignment);
};
