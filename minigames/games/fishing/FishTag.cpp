/*
 * Moves a fish through its three states, one step per frame, asking the parent game layer for the
 * hook, the boat and the score. Control passes from swim to hang on a catch, and from hang to fly
 * once the line is home; a fish without that parent does nothing.
 */
#include "minigames/games/fishing/FishTag.h"

#include "ui/SpriteFromFile.h"
#include "minigames/games/fishing/MiniGameFishingScene.h"
#include "services/SizeDevice.h"

using namespace engine;

FishTag* FishTag::create(const char* file) { return createSpriteFromFile<FishTag>(file ? file : ""); }

void FishTag::update(float) {
    // Landing or leaving the screen removes the fish from its parent: it stays alive to the
    // end of this step.
    RefGuard alive(this);
    switch (state) {
    case kSwimming:
        swim();
        break;
    case kOnHook:
        hang();
        break;
    case kFlying:
        fly();
        break;
    default:
        break;
    }
}

void FishTag::swim() {
    auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
    if (!game) return;
    setPositionX(getPositionX() + speed);
    const float x = getPositionX();
    if (x < -2 * size.width || x > kMiniGameSizeDevice.width + 2 * size.width) {
        game->addOneFishToScene();
        removeFromParentAndCleanup(true);
        return;
    }
    if (!game->hookIsOut() || game->getIsHooked() || !game->touchesHook(this)) return;
    state = kOnHook;
    // A big fish halves the reeling speed: at scale factor 2 it comes in at 1 instead of 2.
    game->hookCatch((isBig(fishType) ? 0.5f : 1.0f) * static_cast<float>(game->getScaleFactor()));
    setScaleX(1);
    setRotation(game->getSwingAngle() + 90);
    if (isSpecial) {
        game->addFrames(-MiniGameFishingScene::kSpecialBonusFrames);
        stopAllActions();
        game->showBonusLabel(getPosition());
    }
}

void FishTag::hang() {
    auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
    if (!game) return;
    // Any state other than kReeling means the line is home, so the fish lets go.
    if (game->getHookState() == MiniGameFishingScene::kReeling) {
        const Vec2 hook = game->getHook()->getPosition();
        setPosition(hook.x, hook.y - game->getHookSize().height);
        return;
    }
    setRotation(0);
    state = kFlying;
    // The flag belongs to the fish that runs the action, so the pointer stays valid while the
    // action runs.
    game->flyToBoat(this, 0.1f, &finalLeg_);
}

void FishTag::fly() {
    auto* game = dynamic_cast<MiniGameFishingScene*>(getParent());
    if (!game || !finalLeg_ || !game->reachedBoat(this)) return;
    // The game pointer was taken before the removal, so land can still be called after it.
    game->addOneFishToScene();
    removeFromParentAndCleanup(true);
    game->land(pointsFor(fishType));
}
