// How each timeline of the entries one apply poses combines with the pose so far: from the
// setup value, over what an older entry of its track posed, over a lower track, or not at all
// (an attachment or the draw order that an entry being mixed out would switch, or a bone or
// slot the skeleton does not have); and which newer entries of its chain leave its property
// unkeyed, so pull it towards the setup value. That depends only on which animations are
// posed, in which order, on which tracks, so it is worked out only when that arrangement (or
// the skeleton's size) is new, not every frame. The last few arrangements are kept, as a
// character going back and forth between animations crossfades through the same few.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/spine/Timeline.h"

namespace engine::spine {

class Animation;

enum class TimelineMode : uint8_t { Skip, FromSetup, OverOlder, OverLowerTrack };

struct TimelineStep {
    TimelineMode mode;
    uint32_t unkeyedByNewer;  // bit n-1: the n-th newer entry of the chain does not key the property
};

class PosePlan {
public:
    // How many newer entries of a chain the steps can tell apart.
    static constexpr size_t kMaxNewer = 32;

    // One entry in posing order (tracks ascending; on a track, each chain oldest first, so
    // the entries newer than an item follow it).
    struct Item {
        const Animation* animation;
        uint64_t serial;  // the animation's (a kept arrangement may name one since freed)
        int track;
        size_t newer;  // entries of its chain newer than it (0: the chain's top, not mixing out); at most kMaxNewer
        bool operator==(const Item& o) const {
            return animation == o.animation && serial == o.serial && track == o.track && newer == o.newer;
        }
    };

    // The step of every timeline of every item, in the items' order. Valid until the next call.
    const std::vector<std::vector<TimelineStep>>& steps(const std::vector<Item>& items, size_t bones, size_t slots);

private:
    static constexpr size_t kKept = 6;

    struct Arrangement {
        std::vector<Item> items;
        size_t bones = 0, slots = 0;
        std::vector<std::vector<TimelineStep>> steps;

        void rebuild(std::vector<int>& poser);
        uint32_t unkeyedByNewer(size_t q, PropertyKey key) const;
    };

    std::vector<Arrangement> kept_;  // most recently used first
    std::vector<int> poser_;  // per property while rebuilding: the track that posed it first, or -1
};

} // namespace engine::spine
