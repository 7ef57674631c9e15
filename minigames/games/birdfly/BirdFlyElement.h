// A thing of the bird flight's world: an obstacle (heart, white or black balloon, thunder
// cloud) that drifts into the bird's path, or a parallax piece (cloud, hill) of the middle
// layer that comes back on the right once it has left the screen on the left. An empty
// sprite carrying its picture. Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class BirdFlyGameLayer;
class MiniGameBirdFlyScene;

class BirdFlyElement : public engine::Sprite {
public:
    enum Kind : int { kHeart = 0, kWhiteBalloon = 1, kBlackBalloon = 2, kThunderCloud = 3, kCloud = 4, kHill = 5 };

    // An empty element of `kind` with `picture` (a path), not yet its child; null when the picture
    // is missing.
    static BirdFlyElement* create(int kind, const char* picture);
    // Adds the picture as the element's child (after a balloon's string).
    void addPicture();
    void update(float dt) override;

    // Balloons rise once they are near the screen.
    void MoveProcess();
    // A cloud or hill that left the screen on the left goes to the next slot on the right.
    void CloudAndGrassProcess();

    engine::Sprite* getPicture() const { return picture_; }
    int getKind() const { return kind_; }
    float getRiseSpeed() const { return riseSpeed_; }
    void setRiseSpeed(float speed) { riseSpeed_ = speed; }

private:
    bool initElement(int kind, const char* picture);
    // The obstacle's frame: rise, fall behind, or be hit.
    void obstacleStep(BirdFlyGameLayer* world, MiniGameBirdFlyScene* game);
    void hit(BirdFlyGameLayer* world, MiniGameBirdFlyScene* game);
    MiniGameBirdFlyScene* parallaxScene() const;

    engine::Sprite* picture_ = nullptr;  // a child
    int kind_ = kHeart;
    float riseSpeed_ = 0;
};
