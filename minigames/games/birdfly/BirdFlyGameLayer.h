// The bird flight's scrolling world: the ground strip tiled over the whole world, the bird,
// the obstacles and the camera. A finger held anywhere makes the bird climb (at least 6 units
// per frame before gravity); groups of obstacles are made ahead of the bird as it passes its
// spawn marks: hearts, from stage 2 white balloons, from stage 3 black balloons, from stage 4
// thunder clouds. Touches are claimed but not swallowed. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class Bird;
class BirdFlyElement;
class BirdFollow;
class MiniGameBirdFlyScene;

class BirdFlyGameLayer : public engine::Layer {
public:
    // Created, initialised and loaded; null when it cannot be made.
    static BirdFlyGameLayer* createLevel();
    bool init() override;
    void loadLevel();
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The spawn step: a group of obstacles once the bird has passed the next spawn mark.
    void CreatWhiteBalloon_BlackBalloon();
    // A new obstacle of `kind` (0 heart to 3 thunder cloud) at x, its y drawn from its range.
    BirdFlyElement* addObstacle(int kind, float x);
    // The thunder strike: controls dead, the bird struck and dropping, the lightning.
    void strike();
    // Moves the spawn marks and stages by the scroll made before the start.
    void shiftMarks(float scroll);

    // A draw of createRandomInt over [low, high], high raised to low when a picture's size
    // turned the range round (logged).
    static int drawInRange(int low, int high, const char* what);

    MiniGameBirdFlyScene* game() const;
    Bird* getBird() const { return bird_; }
    BirdFollow* getFollow() const { return follow_; }
    engine::Sprite* getForeground() const { return foreground_; }
    const engine::Size& getBirdSize() const { return birdSize_; }
    bool isHolding() const { return isHolding_; }
    void setHolding(bool holding) { isHolding_ = holding; }
    bool isTouchOn() const { return touchOn_; }
    void setTouchOn(bool on) { touchOn_ = on; }
    float getStageX2() const { return stageX2_; }
    float getStageX3() const { return stageX3_; }
    float getStageX4() const { return stageX4_; }
    float getNextSpawnX() const { return nextSpawnX_; }
    void setNextSpawnX(float x) { nextSpawnX_ = x; }

private:
    engine::Sprite* foreground_ = nullptr;  // a child
    BirdFollow* follow_ = nullptr;          // run by this layer
    engine::Size size_;
    engine::Size birdSize_;
    Bird* bird_ = nullptr;  // a child
    bool isHolding_ = false;
    bool touchOn_ = true;   // touches are obeyed
    float stageX2_ = 4000;
    float stageX3_ = 6000;
    float stageX4_ = 10000;
    float nextSpawnX_ = 800;
};
