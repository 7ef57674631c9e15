// SpineTestD: a developer test scene in which a drag scrubs an animation. The knob, dragged along
// the row y = 100 between its two ends, advances "run" by half a second per full sweep; it must
// travel to the right end before it may come back, and to the left end before it may go right
// again. The skeleton advances only by what the knob's moves give it.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/KVTouchableSpriteDelegate.h"

namespace engine {
class Ref;
class Scene;
namespace spine {
class SkeletonAnimation;
}
} // namespace engine

class SpineTestD : public engine::Layer, public KVTouchableSpriteDelegate {
public:
    static engine::Scene* createScene();
    static SpineTestD* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void didStartMovingSprite(KVTouchableSprite* sprite) override;
    void didMoveSprite(KVTouchableSprite* sprite) override;
    void didEndMovingSprite(KVTouchableSprite* sprite) override;

    // The hub, pushed over this scene; no control calls it.
    void toMiniMainPage(engine::Ref* sender);
    void toMini(engine::Ref* sender);

    engine::spine::SkeletonAnimation* getSkeleton() const { return skeletonNode; }
    KVTouchableSprite* getKnob() const { return knob; }
    float getProgress() const { return progress; }
    int getDirection() const { return direction; }

private:
    engine::spine::SkeletonAnimation* skeletonNode = nullptr;
    KVTouchableSprite* knob = nullptr;
    float rowHeight = 0;
    float halfKnobWidth = 0;
    int direction = 0;  // 0: only right; 1: only left
    float progress = 0;
    float previousProgress = 0;
    engine::Vec2 lastPosition;
};
