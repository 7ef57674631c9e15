// A prop of the brick breaker. Kind 1 (extra ball, "daoju3.png") and kind 2 (rocket pickup,
// "daoju1.png") are made hidden once per round and fall, when released, at their speed while
// a ball is alive; caught by the paddle they add a ball or the rocket. Kind 3 is the rocket
// ("daoju2.png", tag 100): it rides on the paddle until a tap fires it, then climbs through the
// bricks and removes itself above the field, alive to the end of that update. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class MiniGameBreakOutScene;

class PropElement : public engine::Sprite {
public:
    enum Kind { NO_KIND = 0, EXTRA_BALL = 1, ROCKET_PICKUP = 2, ROCKET = 3 };
    enum RocketState { NO_ROCKET = 0, RIDING = 1, FLYING = 2 };

    // Null when the picture is missing.
    static PropElement* create(MiniGameBreakOutScene* game, const char* picture, int kind);
    ~PropElement() override;
    // The rocket's move (kind 3, while the round is played), then the fall (kinds 1 and 2).
    void update(float dt) override;
    void RocketProcess();

    int getKind() const { return kind; }
    float getSpeed() const { return speed; }
    void setSpeed(float value) { speed = value; }
    bool isFalling() const { return falling; }
    void setFalling(bool value) { falling = value; }
    int getRocketState() const { return rocketState; }
    void setRocketState(int state) { rocketState = state; }

private:
    void fall();

    MiniGameBreakOutScene* game = nullptr;  // the parent
    int kind = NO_KIND;
    float speed = 0;
    bool falling = false;
    int rocketState = NO_ROCKET;
};
