// One shell on the sea floor of the fishing game: it fades in, opens after 90 frames and can
// then be caught by the hook; it lies `lifeFrames` frames, then fades away over 90 frames. A
// caught shell rides the hook up, flies into the boat and scores 10. Its parent is the game
// layer. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class ShellTag : public engine::Sprite {
public:
    // state values.
    static constexpr int kLying = 0;
    static constexpr int kOnHook = 1;
    static constexpr int kFlying = 2;
    static constexpr int kFading = 3;

    static constexpr int kOpensAt = 90;
    static constexpr int kFadeFrames = 90;
    static constexpr int kPoints = 10;

    static ShellTag* create(const char* file);
    void update(float dt) override;

    int state = kLying;
    int lifeFrames = 0;
    int age = 0;
    engine::Size size;

private:
    void lie();
    void hang();
    void fly();
    bool finalLeg_ = false;
};
