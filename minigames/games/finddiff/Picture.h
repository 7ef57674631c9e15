// One cell of the odd-picture-out grid: an empty sprite at (0, 0) of the game layer whose only
// child, `pictureSprite`, shows the cell's picture at the cell's place. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class Picture : public engine::Sprite {
public:
    // An empty, initialised cell with its deferred release pending.
    static Picture* create();
    ~Picture() override;

    engine::Sprite* pictureSprite = nullptr;  // a child
};
