// The setup state of one slot: its bone, colour, blend mode and first attachment.
#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine::spine {

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachmentName;  // empty: no attachment in the setup pose
    BlendMode blendMode = BlendMode::Normal;
};

} // namespace engine::spine
