// SpineTestE: a developer test scene in which a crank drives an animation. The handle, dragged
// around the circle of radius 150 below its starting point, advances "run" by a tenth of a second
// per radian while both it and the finger turn counter-clockwise about the centre; any other move
// puts it back on its last accepted point. After every move it lies on the circle.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/KVTouchableSpriteDelegate.h"

namespace engine {
class Scene;
class Touch;
namespace spine {
class SkeletonAnimation;
}
} // namespace engine

class SpineTestE : public engine::Layer, public KVTouchableSpriteDelegate {
public:
    static constexpr float kRadius = 150;

    static engine::Scene* createScene();
    static SpineTestE* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void didStartMovingSprite(KVTouchableSprite* sprite) override;
    void didMoveSprite(KVTouchableSprite* sprite) override;
    void didEndMovingSprite(KVTouchableSprite* sprite) override;
    void didStartMovingSpriteWithTouch(KVTouchableSprite* sprite, engine::Touch* touch) override;
    void didMoveSpriteWithTouch(KVTouchableSprite* sprite, engine::Touch* touch) override;
    void didEndMovingSpriteWithTouch(KVTouchableSprite* sprite, engine::Touch* touch) override;

    // Signed angle from `from` to `to` about the origin, counter-clockwise positive, in radians,
    // from the two-argument arc tangent of their cross and dot products (so past 90 degrees and
    // at 90 degrees it stays right); below the float epsilon in size it is 0.
    static float signedAngle(const engine::Vec2& from, const engine::Vec2& to);

    engine::spine::SkeletonAnimation* getSkeleton() const { return skeletonNode; }
    KVTouchableSprite* getHandle() const { return handle; }
    engine::Vec2 getCentre() const { return centre; }

private:
    engine::Vec2 touchPoint(engine::Touch* touch) const;

    engine::spine::SkeletonAnimation* skeletonNode = nullptr;
    KVTouchableSprite* handle = nullptr;
    engine::Vec2 centre;
    float radius = 0;
    engine::Vec2 lastHandlePosition;
    engine::Vec2 lastTouchPoint;
};
