// The full-window background of a mini-game screen: one picture, centred and scaled uniformly
// so that it covers the whole window (cut off on the other axis). The same layer as the story
// screens' background, made by the mini-games' own factories. Game thread only.
#pragma once

#include <string>

#include "ui/RMBgLayer.h"

class MiniGameBgLayer : public RMBgLayer {
public:
    MiniGameBgLayer() = default;
    // A picture loaded before is shared through the texture cache. Null when the picture
    // cannot be loaded (the cache logs why).
    static MiniGameBgLayer* layerWithFile(const std::string& fileName);
    static MiniGameBgLayer* layerWithTexture(engine::Texture2D* texture);
};
