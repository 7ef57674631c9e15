// The tilt jump's character: an empty sprite carrying its picture "dh1.png". State 0 hops in
// place (16 up, gravity 0.5 a frame); state 1 (the round started) finishes the current hop;
// state 2 launches at 36 on landing and climbs, bounced to 18 by each platform it touches. It
// wraps from one side of the screen to the other; the greatest height it reaches is the score;
// a drop of more than a screen height from the top of its last arc ends the round.
// Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class JumpGameLayer;

class Jumper : public engine::Sprite {
public:
    enum State { IDLE = 0, STARTED = 1, CLIMBING = 2 };

    // Null when the picture is missing.
    static Jumper* create(JumpGameLayer* world);
    ~Jumper() override;
    // While the round is played: YSpeedUpdate, then comfirmGameOver.
    void update(float dt) override;
    void YSpeedUpdate();
    void comfirmGameOver();

    // The hop, launch and bounce pictures, run once on the picture.
    void runHopAnimation();
    void runBounceAnimation();

    engine::Sprite* getPicture() const { return picture; }
    float getYSpeed() const { return ySpeed; }
    void setYSpeed(float speed) { ySpeed = speed; }
    float getXSpeed() const { return xSpeed; }
    void setXSpeed(float speed) { xSpeed = speed; }
    int getState() const { return state; }
    void setState(int value) { state = value; }
    float getJumpSpeed() const { return jumpSpeed; }
    void setJumpSpeed(float speed) { jumpSpeed = speed; }
    float getFallStartY() const { return fallStartY; }

private:
    JumpGameLayer* world = nullptr;  // the parent
    engine::Sprite* picture = nullptr;  // a child
    float ySpeed = 0;
    float xSpeed = 0;
    int state = IDLE;
    float jumpSpeed = 0;
    float fallStartY = 0;
};
