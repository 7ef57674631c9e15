/*
 * The paddle checks the balls against its box each frame and either bounces or loses those it
 * meets. Its sideways movement comes from the scene's touch handler, not from here.
 */
#include "minigames/games/breakout/Plate.h"

#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/breakout/Ball.h"
#include "minigames/games/breakout/MiniGameBreakOutScene.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

Plate* Plate::create(MiniGameBreakOutScene* game) {
    auto* plate = createSpriteFromFile<Plate>(MiniGameUtil::getBreakOutPath("hengtiao.png"));
    if (!plate) return nullptr;
    plate->game = game;
    return plate;
}

Plate::~Plate() = default;

void Plate::update(float) {
    if (!game || !game->isPlaying()) return;
    const Rect box = getBoundingBox();
    const float topEdge = getPositionY() + getContentSize().height / 2;
    for (int i = 0; i < game->getBallsMade(); ++i) {
        Ball* ball = game->ballAt(i);
        if (!ball || ball->isLost() || !ball->getBoundingBox().intersectsRect(box)) continue;
        if (ball->getPositionY() > topEdge) {
            ball->setVelocity(ball->getVx(), -ball->getVy());
            // Lifts the ball by a tenth of its height to reduce the overlap, since a second
            // meeting next frame would flip its speed downward again.
            ball->setPositionY(ball->getPositionY() + 0.1f * ball->getContentSize().height);
        } else {
            ball->lose();
        }
    }
}
