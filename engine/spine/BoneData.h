// The setup pose of one bone as the skeleton file describes it.
#pragma once

#include <string>

namespace engine::spine {

// What a bone takes over from its parent's world transform.
enum class TransformMode {
    Normal,                  // everything
    OnlyTranslation,         // the parent moves it, nothing more
    NoRotationOrReflection,  // the parent's position and scale, not its turn or mirror
    NoScale,                 // the parent's position, turn and mirror, not its scale
    NoScaleOrReflection,     // the parent's position and turn only
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone, -1 for the root
    float length = 0;
    // Local setup pose: position in the parent's space, degrees counter-clockwise.
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
};

} // namespace engine::spine
