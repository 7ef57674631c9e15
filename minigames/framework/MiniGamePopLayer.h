// The mini-games' modal layer: the toolkit's modal layer (a full-window colour layer, black and
// transparent until changed, whose swallowing listener at the layer's scene-graph priority
// takes every touch while the layer and all its ancestors are visible; with self-dismiss on,
// the default, the first touch also removes it) that also remembers it was touched:
// `getIsTouched` goes from false to true on the first touch it claims and never back. The
// tap-to-start overlay polls it. Every overlay of a round puts one, not self-dismissing,
// under its content. Game thread only.
#pragma once

#include "minigames/framework/MiniGamePopLayerCloseDelegate.h"
#include "ui/RMPopLayer.h"

namespace MINIGAMEUI {

class MiniGamePopLayer : public RMUI::RMPopLayer, public MiniGamePopLayerCloseDelegate {
public:
    MiniGamePopLayer() = default;
    // With its deferred release pending; null when the layer cannot be initialised.
    static MiniGamePopLayer* create();

    bool getIsTouched() const { return isTouched_; }
    // Removes the layer (the node is not used).
    void closeView(engine::Node* node) override;
    // The same, as a button callback.
    void goBackCallBack(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    bool isTouched_ = false;
};

} // namespace MINIGAMEUI
