// The close button and the "Hello World" title that several test scenes share: the button from
// "CloseNormal.png" (pressed "CloseSelected.png") at the visible rectangle's bottom-right corner,
// alone in a menu at z-order 1; the title in "fonts/Marker Felt.ttf" at size 24, centred one label
// height below the visible top, at z-order 1.
#pragma once

#include <functional>

namespace engine {
class Layer;
class Ref;
} // namespace engine

void addTestSceneChrome(engine::Layer* layer, std::function<void(engine::Ref*)> onClose);
