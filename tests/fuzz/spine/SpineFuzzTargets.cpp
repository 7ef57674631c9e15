#include "SpineFuzzTargets.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonJson.h"

namespace spine_fuzz {
namespace {

const char* kAtlas = "p.png\nsize: 64,64\nbody\nxy: 0,0\nsize: 8,8\nhead\nbounds: 8,0,4,6\nrotate: 90\n"
                     "m\nxy: 16,0\nsize: 10,10\norig: 12,12\noffset: 1,1\n";

void quietLog() {
    static bool done = false;
    if (!done) {
        engine::setLogSink([](const engine::LogLine&) {});
        done = true;
    }
}

} // namespace

void fuzzSkeletonJson(const uint8_t* data, size_t size) {
    quietLog();
    static auto atlas = engine::spine::Atlas::parse(kAtlas, "");
    engine::spine::SkeletonJson reader(atlas.get());
    reader.setScale(0.5f);
    auto skeletonData = reader.readSkeletonData(std::string(reinterpret_cast<const char*>(data), size));
    if (!skeletonData) return;

    engine::spine::Skeleton skeleton(skeletonData);
    for (const auto& skin : skeletonData->getSkins()) skeleton.setSkin(skin.get());
    auto stateData = std::make_shared<engine::spine::AnimationStateData>(skeletonData);
    stateData->setDefaultMix(0.1f);
    engine::spine::AnimationState state(stateData);
    int track = 0;
    for (const auto& animation : skeletonData->getAnimations()) {
        state.setAnimation(track % 3, animation.get(), track % 2 == 0);
        state.addAnimation(track % 3, animation.get(), false, 0);
        ++track;
    }
    std::vector<float> vertices;
    engine::Rect bounds;
    for (float dt : {0.f, 0.05f, 0.3f, 1.7f, 0.01f}) {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        skeleton.computeBounds(bounds);
        for (const auto& slot : skeleton.getSlots()) slot.computeWorldVertices(skeleton.getBones(), vertices);
    }
    skeleton.setToSetupPose();
    state.clearTracks();
}

void fuzzAtlas(const uint8_t* data, size_t size) {
    quietLog();
    auto atlas = engine::spine::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), "dir");
    if (!atlas) return;
    float x, y;
    for (const auto& region : atlas->getRegions()) {
        region.originalToPage(0, 0, x, y);
        region.originalToPage(1, 1, x, y);
        atlas->findRegion(region.name);
    }
}

} // namespace spine_fuzz
