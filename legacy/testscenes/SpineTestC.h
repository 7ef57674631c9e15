// SpineTestC: a developer test scene for slot attachments: the girl hugs in a loop, and every
// touch steps the bones / slow-motion cycle and puts a random dress ("dress_1" to "dress_4")
// into the slot "dress_5". The close button ends the application.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
namespace spine {
class SkeletonAnimation;
}
} // namespace engine

class SpineTestC : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SpineTestC* create();
    bool init() override;
    void menuCloseCallback(engine::Ref* sender);

    engine::spine::SkeletonAnimation* getSkeleton() const { return skeletonNode; }

private:
    engine::spine::SkeletonAnimation* skeletonNode = nullptr;
};
