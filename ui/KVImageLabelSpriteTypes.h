// How a picture-glyph label finds its glyph pictures and where its row sits. Both take any int:
// the values not named here behave as the comments say.
#pragma once

// 0: each glyph from the image file of its name; any other value: from the sprite-frame cache.
enum KVImageLabelSpriteFileType : int {
    KVImageLabelSpriteFileTypeImage = 0,
    KVImageLabelSpriteFileTypeFrame = 1,
};

// 0: the row starts at the label's origin; 1: it is centred on it; any other value: it ends there.
enum KVImageLabelSpriteTextAlignment : int {
    KVImageLabelSpriteTextAlignmentLeft = 0,
    KVImageLabelSpriteTextAlignmentCenter = 1,
    KVImageLabelSpriteTextAlignmentRight = 2,
};
