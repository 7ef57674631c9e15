/*
 * Bricks look for collisions themselves: each frame a brick tests the balls in the order they were
 * made and, if none met it, the flying rocket. A ball hit turns the ball, asks the scene for a
 * prop and ends in knockOut, while a rocket hit goes straight to knockOut. The scene pointer
 * doubles as the on-field flag, so clearing it ends the brick's part in play.
 */
#include "minigames/games/breakout/Brick.h"

#include <string>

#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/breakout/Ball.h"
#include "minigames/games/breakout/MiniGameBreakOutScene.h"
#include "minigames/games/breakout/PropElement.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

Brick* Brick::create(MiniGameBreakOutScene* game, int picture) {
    const std::string file = "zhuankuai" + std::to_string(picture) + ".png";
    auto* brick = createSpriteFromFile<Brick>(MiniGameUtil::getBreakOutPath(file.c_str()));
    if (!brick) return nullptr;
    brick->game = game;
    return brick;
}

Brick::~Brick() = default;

void Brick::update(float) {
    if (!game || !game->isPlaying()) return;
    // Knocking itself out lets go of the layer's reference: hold one to the end of this step.
    RefPtr<Brick> self(this);
    const Rect box = getBoundingBox();
    const float halfHeight = getContentSize().height / 2;
    for (int i = 0; i < game->getBallsMade(); ++i) {
        Ball* ball = game->ballAt(i);
        if (!ball || ball->isLost() || !ball->getBoundingBox().intersectsRect(box)) continue;
        const float y = ball->getPositionY();
        // For a brick centred at y 300 and 20 high, a ball centred at 311 has its vertical speed
        // reversed, and one at 305 its sideways speed.
        if (y > getPositionY() + halfHeight || y < getPositionY() - halfHeight)
            ball->setVelocity(ball->getVx(), -ball->getVy());
        else
            ball->setVelocity(-ball->getVx(), ball->getVy());
        // The prop must come first: knockOut clears the scene pointer that CreateProp works
        // through.
        CreateProp();
        knockOut();
        return;
    }
    HitRockrt();
}

void Brick::CreateProp() {
    if (game) game->releasePropAt(getPosition());
}

void Brick::HitRockrt() {
    if (!game || !game->isRocketInPlay()) return;
    PropElement* rocket = game->rocket();
    if (!rocket || rocket->getRocketState() != PropElement::FLYING) return;
    if (!rocket->getBoundingBox().intersectsRect(getBoundingBox())) return;
    RefPtr<Brick> self(this);
    knockOut();
}

void Brick::knockOut() {
    // Kept in a local because the member is cleared before the scene's counters are updated.
    MiniGameBreakOutScene* owner = game;
    game = nullptr;  // off the field: a later call does nothing
    removeFromParentAndCleanup(true);
    owner->brickKnockedOut();
}
