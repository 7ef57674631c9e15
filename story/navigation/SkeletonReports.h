// Routes a girl skeleton's four reports (start, end, complete, event) to the scene's listener
// operations of the same names, which every story scene with a skeleton declares.
// Game thread only.
#pragma once

#include "engine/spine/SkeletonAnimation.h"

template <typename Scene>
void routeSkeletonReports(engine::spine::SkeletonAnimation* skeleton, Scene* scene) {
    skeleton->setStartListener([scene](int track) { scene->SkeletonAnimationStartListener(track); });
    skeleton->setEndListener([scene](int track) { scene->SkeletonAnimationEndListener(track); });
    skeleton->setCompleteListener([scene](int track, int loops) { scene->SkeletonAnimationCompleteListener(track, loops); });
    skeleton->setEventListener(
        [scene](int track, const engine::spine::Event* event) { scene->SkeletonAnimationEventListener(track, event); });
}
