// Fades the old scene out to a colour, then the new scene in from it.
#pragma once

#include "engine/base/Color.h"
#include "engine/core/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    TransitionFade() = default;
    // Black unless a colour is given. Null when `scene` is null.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    // The opacity of the colour over the scenes now (0..255).
    uint8_t getCoverOpacity() const;

protected:
    void updateProgress(float progress) override;

private:
    LayerColor* cover_ = nullptr;  // a child, so the scene keeps it
};

} // namespace engine
