// The bird of the bird flight: an empty sprite carrying its flapping picture. Before the start
// it cruises to the right; in flight gravity pulls it down by 1 unit per frame each frame while
// it moves right at its x speed; once it reaches the ground it stays down. Each frame it first
// moves (YSpeedUpdate), then checks the ceiling and the ground (comfirmGameOver). Game thread
// only.
#pragma once

#include "engine/scene/Sprite.h"

class BirdFlyGameLayer;
class MiniGameBirdFlyScene;

class Bird : public engine::Sprite {
public:
    static constexpr int kCruising = 0;
    static constexpr int kFlying = 1;
    static constexpr int kDown = 2;

    // An empty sprite; null when it cannot be made.
    static Bird* create();
    void update(float dt) override;

    void YSpeedUpdate();
    void comfirmGameOver();

    void setPicture(engine::Sprite* picture) { picture_ = picture; }
    engine::Sprite* getPicture() const { return picture_; }
    float getYSpeed() const { return ySpeed_; }
    void setYSpeed(float speed) { ySpeed_ = speed; }
    float getXSpeed() const { return xSpeed_; }
    void setXSpeed(float speed) { xSpeed_ = speed; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }

private:
    BirdFlyGameLayer* world() const;
    MiniGameBirdFlyScene* game() const;

    engine::Sprite* picture_ = nullptr;  // a child
    float ySpeed_ = 0;                   // units per frame, positive up
    float xSpeed_ = 0;
    int state_ = kCruising;
};
