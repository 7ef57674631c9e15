// One decorative bubble of the fishing game: it rises until `topY`, then fades out over 60
// frames and removes itself. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class BubbleTag : public engine::Sprite {
public:
    static constexpr int kRising = 0;
    static constexpr int kFading = 1;
    static constexpr int kFadeFrames = 60;

    static BubbleTag* create(const char* file);
    void update(float dt) override;

    int state = kRising;
    int fadeFrames = 0;
    float topY = 0;
};
