// One fish of the fishing game: it swims across the sea at its speed, is caught when it
// touches the hook while the line is out and empty, hangs on the hook while it is reeled in,
// then flies into the boat and scores (2 for a small fish, types 1 to 5; 5 for a big one).
// A special fish swims faster and adds 300 frames to the clock when caught. Each fish that
// leaves the screen or lands is replaced at once. Its parent is the game layer. Game thread
// only.
#pragma once

#include "engine/scene/Sprite.h"

class FishTag : public engine::Sprite {
public:
    // state values.
    static constexpr int kSwimming = 0;
    static constexpr int kOnHook = 1;
    static constexpr int kFlying = 2;

    // A fish showing `file`, with its deferred release pending; null when the picture is missing.
    static FishTag* create(const char* file);
    void update(float dt) override;

    // Points of a landed fish of `type`.
    static int pointsFor(int type) { return type <= 5 ? 2 : 5; }
    static bool isBig(int type) { return type > 5; }

    int fishType = 1;
    bool isSpecial = false;
    float speed = 0;
    engine::Size size;
    int state = kSwimming;

private:
    void swim();
    void hang();
    void fly();
    bool finalLeg_ = false;  // the flight's second move (to the boat) has begun
};
