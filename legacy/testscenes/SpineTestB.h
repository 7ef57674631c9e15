// SpineTestB: a developer test scene for skins: the swimmer in the skin "rw1" floats
// ("yongyi_0_normal"); a row of four text buttons switches to a swim stroke from the setup pose.
// No way out.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
namespace spine {
class SkeletonAnimation;
}
} // namespace engine

class SpineTestB : public engine::Layer {
public:
    // Label and animation of the four stroke buttons, by tag.
    struct Stroke {
        const char* label;
        const char* animation;
    };
    static const Stroke kStrokes[4];

    static engine::Scene* createScene();
    static SpineTestB* create();
    bool init() override;
    void menuChangeClothesCallback(engine::Ref* sender);

    engine::spine::SkeletonAnimation* getSkeleton() const { return skeletonNode; }

private:
    engine::spine::SkeletonAnimation* skeletonNode = nullptr;
};
