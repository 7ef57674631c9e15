/*
 * Moves the bird once per frame and then checks the new position against the top and bottom
 * limits. It finds its layer and scene through its parents, so the limits apply only while it sits
 * in that layer.
 */
#include "minigames/games/birdfly/Bird.h"

#include "engine/core/Director.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/games/birdfly/BirdFlyGameLayer.h"
#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"

using namespace engine;

Bird* Bird::create() { return createWithInit<Bird>(); }

BirdFlyGameLayer* Bird::world() const { return dynamic_cast<BirdFlyGameLayer*>(getParent()); }

MiniGameBirdFlyScene* Bird::game() const {
    return getParent() ? dynamic_cast<MiniGameBirdFlyScene*>(getParent()->getParent()) : nullptr;
}

void Bird::update(float) {
    YSpeedUpdate();
    comfirmGameOver();
}

// Speeds are distances per call, not per second. In flight the fall is added to ySpeed_ before the
// move, so it already counts in this frame.
void Bird::YSpeedUpdate() {
    if (state_ == kCruising) {
        setPositionX(getPositionX() + xSpeed_);
    } else if (state_ == kFlying) {
        ySpeed_ -= dynamicValue(0.5f);
        setPosition(getPositionX() + xSpeed_, getPositionY() + ySpeed_);
    }
}

void Bird::comfirmGameOver() {
    BirdFlyGameLayer* layer = world();
    if (!layer) return;
    const float halfHeight = layer->getBirdSize().height * 0.5f;
    const float ceiling = Director::getInstance()->getWinSize().height - dynamicValue(100) - halfHeight;
    if (getPositionY() > ceiling) {
        layer->setHolding(false);
        return;
    }
    MiniGameBirdFlyScene* scene = game();
    // Looks one step ahead: with half height 20, a bird at 24 with speed -6 would reach 18, so the
    // round ends now. The kPlaying test keeps the ending from running again.
    if (getPositionY() + ySpeed_ < halfHeight && scene && scene->getGameState() == MiniGameBirdFlyScene::kPlaying) {
        scene->setGameState(MiniGameBirdFlyScene::kEnded);
        state_ = kDown;
        if (picture_) picture_->stopAllActions();
    }
}
