// The four listeners every skeleton test scene puts on its skeleton, each writing one debug line:
// "%d start: %s" (the track's current animation, empty when there is none), "%d end",
// "%d complete: %d" and "%d event: %s, %d, %f, %s".
#pragma once

namespace engine::spine {
class SkeletonAnimation;
}

void installSpineTestListeners(engine::spine::SkeletonAnimation* skeleton);
