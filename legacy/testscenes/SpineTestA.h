// SpineTestA: a developer test scene for the skeleton runtime. The boy walks, jumps and runs
// through a queue with 0.2 s cross-fades ("jumped!" is logged as the first queued jump starts),
// a sprite rides the bone "gunTip", and each touch steps through bones shown, slow motion (0.3)
// and back to normal. The close button ends the application.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
class Sprite;
namespace spine {
class Bone;
class SkeletonAnimation;
} // namespace spine
} // namespace engine

class SpineTestA : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SpineTestA* create();
    bool init() override;
    void update(float dt) override;
    void menuCloseCallback(engine::Ref* sender);

    engine::spine::SkeletonAnimation* getSkeleton() const { return skeletonNode; }
    engine::Sprite* getFollower() const { return followSprite; }

private:
    engine::spine::SkeletonAnimation* skeletonNode = nullptr;
    engine::spine::Bone* followBone = nullptr;  // owned by the skeleton
    engine::Sprite* followSprite = nullptr;     // a child of the skeleton node
};

// The touch cycle of the A and C scenes: bones shown, then time scale 0.3, then back to normal.
void stepSpineTouchCycle(engine::spine::SkeletonAnimation* skeleton);
