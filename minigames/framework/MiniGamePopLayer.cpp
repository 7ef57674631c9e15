#include "minigames/framework/MiniGamePopLayer.h"

using namespace engine;

namespace MINIGAMEUI {

MiniGamePopLayer* MiniGamePopLayer::create() { return createWithInit<MiniGamePopLayer>(); }

void MiniGamePopLayer::closeView(Node*) { removeFromParent(); }

void MiniGamePopLayer::goBackCallBack(Ref*) { removeFromParent(); }

bool MiniGamePopLayer::onTouchBegan(Touch* touch, Event* event) {
    // The dispatch holds the layer, so it is still here after a self-dismiss.
    if (!RMPopLayer::onTouchBegan(touch, event)) return false;
    isTouched_ = true;
    return true;
}

} // namespace MINIGAMEUI
