#include "engine/core/TransitionFade.h"

#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, scene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    cover_ = LayerColor::create(Color4B(color, 0));
    if (!cover_) return false;
    addChild(cover_, 1);
    return true;
}

uint8_t TransitionFade::getCoverOpacity() const { return cover_ ? cover_->getOpacity() : 0; }

void TransitionFade::updateProgress(float progress) {
    // Up to full colour over the first half, back to clear over the second.
    const float cover = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    setShowingInScene(progress >= 0.5f);
    cover_->setOpacity(static_cast<uint8_t>(cover * 255 + 0.5f));
}

} // namespace engine
