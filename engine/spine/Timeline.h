// A sequence of keys that poses one property of a skeleton over time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/spine/Angle.h"

namespace engine::spine {

class Skeleton;

// What an entry keeps from one pose to the next for one of its timelines: the turns of a
// rotation blend (towards the setup angle and from the pose so far) and the key last found.
struct TimelineMemory {
    TurnMemory holdTurn;
    TurnMemory blendTurn;
    uint32_t key = 0;
};

// What a timeline poses: one channel of a bone or slot, or the draw order.
enum class PropertyKind : uint8_t { Rotate, Translate, Scale, Shear, Color, Attachment, DrawOrder };

struct PropertyKey {
    PropertyKind kind;
    int index;  // bone or slot; 0 for the draw order
    // Orders keys (kind first) so an animation can look them up by binary search.
    uint64_t packed() const { return (static_cast<uint64_t>(kind) << 32) | static_cast<uint32_t>(index); }
    bool isDiscrete() const { return kind == PropertyKind::Attachment || kind == PropertyKind::DrawOrder; }
};

// How one application of a timeline combines its keyed value with the pose. The animation
// state works these out per entry and property; see AnimationState.cpp.
//   target = setup + (keyed - setup) * hold
//   result = start + (target - start) * weight, start = setup when fromSetup, else the current value
// Before the first key the keyed value is the setup value. `layered`: a lower track poses the
// property, so the result is current + (keyed - current) * weight * hold and nothing changes
// before the first key. Attachments and draw order do not ease: `mixingOut` shows the setup
// value, otherwise the keyed one. Angles turn by the wrapped difference; with `memory` (kept
// by the entry for this timeline) the turn keeps the direction it took when the entry's mix
// began (see TurnMemory), and the search for the key starts where the last pose found it.
struct TimelineMix {
    float weight = 1;
    float hold = 1;
    bool fromSetup = true;
    bool layered = false;
    bool mixingOut = false;
    TimelineMemory* memory = nullptr;

    // The keyed value as it stands (the usual case of a track that is not mixing).
    bool full() const { return !layered && hold == 1 && weight == 1; }
};

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void apply(Skeleton& skeleton, float time, const TimelineMix& mix) const = 0;
    // Time of the last key.
    virtual float getDuration() const = 0;
    virtual PropertyKey getProperty() const = 0;
};

// Index of the last key whose time is not after `time`; the caller has checked that
// `time` is at or after the first key. With `memory`, the key it found last time and the one
// after it are tried first, as a playing entry's time stays in a segment or moves on to the
// next, and the key found is kept.
size_t keyAtOrBefore(const std::vector<float>& times, float time, TimelineMemory* memory = nullptr);
// Linear progress through the segment starting at key `i`.
float segmentProgress(const std::vector<float>& times, size_t i, float time);

// The continuous blend above for one value (inline: every bone and colour channel of every
// timeline goes through it each frame).
inline float mixValue(float current, float setup, float keyed, const TimelineMix& mix) {
    if (mix.layered) return current + (keyed - current) * (mix.weight * mix.hold);
    // Full strength gives the keyed value itself, not one rounded through the setup value.
    const float target = mix.hold == 1 ? keyed : setup + (keyed - setup) * mix.hold;
    if (mix.weight == 1) return target;
    const float start = mix.fromSetup ? setup : current;
    return start + (target - start) * mix.weight;
}
// The same for an angle in degrees: every partial blend turns the short way (kept in its
// direction through `turns` when given).
float mixAngle(float current, float setup, float keyed, const TimelineMix& mix);

} // namespace engine::spine
