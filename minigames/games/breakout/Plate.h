// The brick breaker's paddle: "hengtiao.png". Each frame of play it turns every live ball that
// meets it upward when the ball's centre is above its top edge; a ball that meets it from the
// side or from below is lost. It never changes a ball's sideways speed. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class MiniGameBreakOutScene;

class Plate : public engine::Sprite {
public:
    static Plate* create(MiniGameBreakOutScene* game);
    ~Plate() override;
    void update(float dt) override;

private:
    MiniGameBreakOutScene* game = nullptr;  // the parent
};
