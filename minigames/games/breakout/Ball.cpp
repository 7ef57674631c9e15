/*
 * Moves a ball one step per frame while the round is played, reflecting it at the edges the game
 * reports and telling the game once when it is lost.
 */
#include "minigames/games/breakout/Ball.h"

#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/breakout/MiniGameBreakOutScene.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

Ball* Ball::create(MiniGameBreakOutScene* game) {
    auto* ball = createSpriteFromFile<Ball>(MiniGameUtil::getBreakOutPath("qiu.png"));
    if (!ball) return nullptr;
    ball->game = game;
    return ball;
}

Ball::~Ball() = default;

void Ball::update(float) {
    if (!game || !game->isPlaying()) return;
    SetBallPostion();
}

void Ball::SetBallPostion() {
    if (lost || !game) return;
    const Size half = getContentSize() * 0.5f;
    Vec2 at = getPosition();
    const float ceiling = game->getTop() - half.height;
    // The ball is set on the limit instead of passing it: with a ceiling of 700, y 695 and vy 8,
    // it stops at 700 and leaves with vy -8.
    if (at.y + vy > ceiling) {
        at.y = ceiling;
        vy = -vy;
    } else {
        at.y += vy;
    }
    const float leftmost = game->getLeft() + half.width;
    const float rightmost = game->getRight() - half.width;
    if (at.x + vx < leftmost) {
        at.x = leftmost;
        vx = -vx;
    } else if (at.x + vx > rightmost) {
        at.x = rightmost;
        vx = -vx;
    } else {
        at.x += vx;
    }
    if (at.y < game->getBarSize().height) lose();
    setPosition(at);
}

void Ball::lose() {
    // Keeps ballLost from being reported twice for one ball.
    if (lost) return;
    lost = true;
    setVisible(false);
    if (game) game->ballLost();
}
