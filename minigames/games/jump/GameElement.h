// A thing of the tilt jump's world, an empty sprite carrying its picture: a platform (kind 0),
// which vanishes when the climbing character touches it and bounces the character up again,
// and is dropped once it is far below; or a cloud (kind 1), drifting down with the climb and
// moved above the view once it is left behind. A platform that removes itself stays alive to
// the end of its update. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class JumpGameLayer;

class GameElement : public engine::Sprite {
public:
    enum Kind { PLATFORM = 0, CLOUD = 1 };

    // Null when the picture is missing. `file` is a name in the game's folder.
    static GameElement* create(JumpGameLayer* world, const char* file, int kind);
    ~GameElement() override;
    // While the round is played and the character climbs: propUpdate or cloudUpdate.
    void update(float dt) override;
    void propUpdate();
    void cloudUpdate();

    engine::Sprite* getPicture() const { return picture; }
    int getKind() const { return kind; }

private:
    JumpGameLayer* world = nullptr;  // the parent while in the world
    engine::Sprite* picture = nullptr;  // a child
    int kind = PLATFORM;
};
