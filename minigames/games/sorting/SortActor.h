// One item of the sorting game's stack: an empty sprite at the play layer's origin carrying its
// picture "d<nameId>.png" as a child; the picture is what moves, scales and blinks.
// Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class SortActor : public engine::Sprite {
public:
    // Null (with the engine's log line) when the picture of `nameId` is missing.
    static SortActor* create(int nameId);
    bool initWithNameId(int nameId);

    engine::Sprite* getPicture() const { return picture_; }
    int getNameId() const { return nameId_; }

private:
    engine::Sprite* picture_ = nullptr;  // a child
    int nameId_ = 0;
};
