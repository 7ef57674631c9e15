// A brick of the brick breaker: "zhuankuai<n>.png". Each frame of play the first live ball
// (by tag) that meets it turns (vertically when its centre is above or below the brick, else
// sideways), may release a prop and knocks the brick out for a point; a brick no ball met is
// knocked out by a flying rocket that meets it. A brick that knocks itself out stays alive to
// the end of its own update. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class MiniGameBreakOutScene;

class Brick : public engine::Sprite {
public:
    // Null when the picture is missing.
    static Brick* create(MiniGameBreakOutScene* game, int picture);
    ~Brick() override;
    void update(float dt) override;

    // The prop release of the brick just hit (see MiniGameBreakOutScene::releasePropAt).
    void CreateProp();
    // Knocked out, without a prop, when a flying rocket meets it.
    void HitRockrt();

private:
    // Off the field: removed with cleanup, one brick fewer, one point.
    void knockOut();

    MiniGameBreakOutScene* game = nullptr;  // the parent while on the field
};
