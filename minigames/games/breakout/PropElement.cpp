/*
 * One class drives both the falling pickups and the rocket, with the kind choosing the path in
 * update. Pickups are reused: a catch hides them and calls back into the scene. The rocket is made
 * afresh for each caught pickup and leaves the scene when its flight ends.
 */
#include "minigames/games/breakout/PropElement.h"

#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/breakout/MiniGameBreakOutScene.h"
#include "minigames/games/breakout/Plate.h"
#include "services/SizeDevice.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

PropElement* PropElement::create(MiniGameBreakOutScene* game, const char* picture, int kind) {
    auto* prop = createSpriteFromFile<PropElement>(MiniGameUtil::getBreakOutPath(picture));
    if (!prop) return nullptr;
    prop->game = game;
    prop->kind = kind;
    return prop;
}

PropElement::~PropElement() = default;

void PropElement::update(float) {
    if (!game) return;
    // The rocket removes itself above the field: hold a reference to the end of this step.
    RefPtr<PropElement> self(this);
    if (kind == ROCKET) {
        if (game->isPlaying()) RocketProcess();
        return;
    }
    fall();
}

void PropElement::RocketProcess() {
    if (!game) return;
    if (rocketState == RIDING) {
        setPositionX(game->getPaddle()->getPositionX());
    } else if (rocketState == FLYING) {
        setPositionY(getPositionY() + speed);
        if (getPositionY() > game->getTop() + 0.1f * kMiniGameSizeDevice.height) {
            MiniGameBreakOutScene* owner = game;
            // Cleared before the removal so that a later update does nothing. The local keeps the
            // scene reachable for rocketGone, which allows rocket pickups to be released again.
            game = nullptr;
            removeFromParentAndCleanup(true);
            owner->rocketGone();
        }
    }
}

void PropElement::fall() {
    if (!falling || game->getBallsAlive() <= 0) return;
    const float before = getPositionY();
    setPositionY(before - speed);
    Plate* paddle = game->getPaddle();
    // The height before this step decides whether a catch still counts: with a paddle 30 high, a
    // prop whose centre was already at 24 or lower is missed even if the boxes meet.
    if (!paddle->getBoundingBox().intersectsRect(getBoundingBox()) || before <= 0.8f * game->getPaddleSize().height)
        return;
    // Cleared on the catch, which frees this prop for another release while its quota lasts.
    falling = false;
    setVisible(false);
    if (kind == EXTRA_BALL)
        game->AddBallToScene();
    else if (kind == ROCKET_PICKUP)
        game->makeRocket();
}
