// Small building steps the framework's screens share: a picture from the common folder, an
// image button alone in a menu at its parent's origin, the button sound. Game thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class MenuItemImage;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace minigame {

// The common folder's picture `file` at `position` in `parent` (at z); null, with the engine's
// log line, when the picture is missing (nothing is added).
engine::Sprite* addCommonSprite(engine::Node* parent, const char* file, const engine::Vec2& position, int z = 0);

// An image button of two common pictures, alone in a menu at (0, 0) of `parent`, the button at
// `position` in the parent's space unless `place` moves it once its size is known. Null when a
// picture is missing.
engine::MenuItemImage* addCommonButton(engine::Node* parent, const char* normal, const char* pressed,
                                       std::function<void(engine::Ref*)> callback,
                                       const std::function<engine::Vec2(const engine::Size& button)>& place);

// Plays a sound effect once: not looping, pitch 1, pan 0, gain 1.
void playEffect(const char* file);

// The button sound of every mini-game screen.
inline void playButtonSound() { playEffect("button.wav"); }

} // namespace minigame
