// Small building steps the framework's screens share: the veil under an overlay, a scene holding
// one overlay, a picture from the common folder, an image button alone in a menu at its parent's
// origin, the button sound. Game thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"

#include "engine/scene/Scene.h"

namespace engine {
class MenuItemImage;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace MINIGAMEUI {
class MiniGamePopLayer;
} // namespace MINIGAMEUI

namespace minigame {

// The modal layer every overlay of a round puts under its content: not self-dismissing, scaled
// from the bottom-left corner to the mini-game window, added to `owner`. Null when it cannot be
// made (nothing is added).
MINIGAMEUI::MiniGamePopLayer* addOverlayVeil(engine::Node* owner);

// A new scene holding a new `Overlay` at z 1, told `delegate`; the scene alone when the overlay
// cannot be made.
template <class Overlay, class Delegate>
engine::Scene* sceneHoldingOverlay(Delegate* delegate) {
    engine::Scene* holder = engine::Scene::create();
    if (Overlay* layer = Overlay::create()) {
        holder->addChild(layer, 1);
        layer->setDelegate(delegate);
    }
    return holder;
}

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
