// A ball of the brick breaker: "qiu.png", moving by (vx, vy) design units a frame. It bounces
// off the ceiling and the side walls; below the top of the floor bar it is lost (hidden, out
// of play, left in the layer until the scene ends). Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class MiniGameBreakOutScene;

class Ball : public engine::Sprite {
public:
    // Null when the picture is missing. `game` is the layer the ball is added to.
    static Ball* create(MiniGameBreakOutScene* game);
    ~Ball() override;
    // Only while the round is played.
    void update(float dt) override;

    // The move of one frame (a lost ball stays put).
    void SetBallPostion();
    // Out of play: hidden and counted off the live balls (once).
    void lose();

    float getAngle() const { return angle; }
    void setAngle(float radians) { angle = radians; }
    float getVx() const { return vx; }
    float getVy() const { return vy; }
    void setVelocity(float x, float y) {
        vx = x;
        vy = y;
    }
    bool isLost() const { return lost; }

private:
    MiniGameBreakOutScene* game = nullptr;  // the parent
    float angle = 0;
    float vy = 0;
    float vx = 0;
    bool lost = false;
};
