// The full-window background of a story screen: one picture, centred and scaled uniformly so
// that it covers the whole window (cut off on the other axis).
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

class RMBgLayer : public engine::Layer {
public:
    RMBgLayer() = default;
    // Null when the picture cannot be loaded.
    static RMBgLayer* layerWithFile(const std::string& fileName);
    static RMBgLayer* layerWithTexture(engine::Texture2D* texture);

    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithTexture(engine::Texture2D* texture);

    // The larger of window width / picture width and window height / picture height.
    static float calculateFillScaleTimes(const engine::Size& size);

    // Another picture under the same sprite; nothing without a sprite or a picture.
    void setBackground(const std::string& fileName);
    void setBackground(engine::Texture2D* texture);
    engine::Texture2D* getBackgroundTexture() const;
    engine::Sprite* getBackgroundSprite() const { return background_; }

private:
    engine::Sprite* background_ = nullptr;  // a child
};
