/*
 * Gives a skeleton its logging callbacks for start, end, completion and events. The test scenes
 * call this before setAnimation, so the listeners are in place when the first animation is set. A
 * null skeleton is ignored.
 */
#include "legacy/testscenes/SpineTestListeners.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Event.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/TrackEntry.h"

using engine::spine::SkeletonAnimation;

void installSpineTestListeners(SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    // Holds the bare skeleton pointer, since the callback receives only a track number and must
    // ask the skeleton what is playing there.
    skeleton->setStartListener([skeleton](int track) {
        const engine::spine::TrackEntry* entry = skeleton->getCurrent(track);
        const std::string name = entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
        engine::log("%d start: %s", track, name.c_str());
    });
    skeleton->setEndListener([](int track) { engine::log("%d end", track); });
    skeleton->setCompleteListener([](int track, int loops) { engine::log("%d complete: %d", track, loops); });
    skeleton->setEventListener([](int track, const engine::spine::Event* event) {
        if (!event) return;
        engine::log("%d event: %s, %d, %f, %s", track, event->getName().c_str(), event->getIntValue(),
                    static_cast<double>(event->getFloatValue()), event->getStringValue().c_str());
    });
}
