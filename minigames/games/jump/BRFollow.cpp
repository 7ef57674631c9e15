/*
 * Keeps the camera on the character and moves the two backgrounds with the world, but more slowly
 * in height, which gives depth.
 */
#include "minigames/games/jump/BRFollow.h"

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "minigames/games/jump/MiniGameJumpScene.h"

using namespace engine;

BRFollow* BRFollow::create(Node* followedNode, const Rect& worldRect) {
    auto* follow = createWithInit<BRFollow>(&BRFollow::initWithTarget, followedNode, worldRect);
    if (!follow) return nullptr;
    const Size window = Director::getInstance()->getWinSize();
    follow->setOffset(Vec2(window.width * 0.5f, window.height * 0.4f));
    return follow;
}

void BRFollow::step(float dt) {
    // Moves the world first, so the backgrounds take this frame's position.
    Follow::step(dt);
    Node* world = getTarget();
    if (!world) return;
    auto* screen = dynamic_cast<MiniGameJumpScene*>(world->getParent());
    if (!screen) return;
    // Only the height is scaled: a world at -400 puts the backgrounds at -100.
    const Vec2 at(world->getPositionX(), world->getPositionY() * kParallax);
    if (Sprite* sky = screen->getSkyBackground()) sky->setPosition(at);
    if (Sprite* ground = screen->getGroundBackground()) ground->setPosition(at);
}
