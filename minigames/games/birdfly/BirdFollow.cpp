/*
 * An action on the world layer that turns the bird's x into the layer's scroll each step and
 * passes a quarter of it to the middle layer.
 */
#include "minigames/games/birdfly/BirdFollow.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"

using namespace engine;

BirdFollow* BirdFollow::create(Node* followedNode, const Rect& worldRect) {
    auto* follow = createWithInit<BirdFollow>(&BirdFollow::initWithTarget, followedNode, worldRect);
    if (!follow) return nullptr;
    const Size window = Director::getInstance()->getWinSize();
    follow->setOffset(Vec2(window.width * 0.25f, window.height * 0.5f));
    return follow;
}

void BirdFollow::step(float) {
    Node* target = getTarget();
    if (!target || !followedNode_) return;
    // With an offset of 200 and the bird at 500, the layer moves to -300 and the middle layer to
    // -75. std::clamp requires leftBoundary_ not to exceed rightBoundary_.
    const float x = std::clamp(offset_.x - followedNode_->getPositionX(), leftBoundary_, rightBoundary_);
    target->setPosition(x, 0);
    if (auto* game = dynamic_cast<MiniGameBirdFlyScene*>(target->getParent()))
        if (Node* middle = game->getMiddleLayer()) middle->setPosition(x * 0.25f, 0);
}
