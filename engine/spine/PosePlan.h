// How each timeline of the entries one apply poses combines with the pose so far: from the
// setup value, over what an older entry of its track posed, over a lower track, or not at all
// (an attachment or the draw order that an entry being mixed out would switch, or a bone or
// slot the skeleton does not have). That depends only on which animations are posed, in which
// order, on which tracks, so it is worked out again only when that arrangement (or the
// skeleton's size) changes, not every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::spine {

class Animation;

enum class TimelineMode : uint8_t { Skip, FromSetup, OverOlder, OverLowerTrack };

class PosePlan {
public:
    // One entry in posing order (tracks ascending; on a track, each chain oldest first).
    struct Item {
        const Animation* animation;
        int track;
        size_t newer;  // entries of its chain newer than it (0: the chain's top, not mixing out)
        bool operator==(const Item& o) const {
            return animation == o.animation && track == o.track && newer == o.newer;
        }
    };

    // The mode of every timeline of every item, in the items' order.
    const std::vector<std::vector<TimelineMode>>& modes(const std::vector<Item>& items, size_t bones, size_t slots);

private:
    void rebuild(size_t bones, size_t slots);

    std::vector<Item> items_;
    size_t bones_ = SIZE_MAX, slots_ = SIZE_MAX;
    std::vector<std::vector<TimelineMode>> modes_;
    std::vector<int> poser_;  // per property while rebuilding: the track that posed it first, or -1
};

} // namespace engine::spine
