// The brick breaker (game 4): a paddle dragged along the bottom of a walled field keeps one or
// more balls in play while they knock out a wall of coloured bricks, a point each. Bricks low
// in the wall may release an extra ball or a rocket pickup; the rocket rides on the paddle
// until a tap above 30 % of the height fires it up through the bricks. No clock and no start
// overlay: play runs from the first frame until no ball or no brick is left.
//
// Per frame the parts update in the order they were made: the paddle, the balls, the bricks
// row by row, the two props, this layer; balls and rockets made later after them. The paddle,
// balls, bricks and rocket act only while the round is played (state 0). Game thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"

namespace engine {
class Scene;
}

class Ball;
class MiniGameCommomBgLayer;
class Plate;
class PropElement;

class MiniGameBreakOutScene : public MiniGameBaseLayer, public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 4;
    static constexpr int kColumns = 12;
    static constexpr int kLayouts = 3;
    static constexpr int kColours = 5;
    static constexpr int kFirstBallTag = 10;
    static constexpr int kRocketTag = 100;
    static constexpr int kPropQuota = 3;

    static engine::Scene* scene();
    static MiniGameBreakOutScene* create() { return engine::createWithInit<MiniGameBreakOutScene>(); }
    ~MiniGameBreakOutScene() override;
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual void ToResult() override;

    // A random permutation of 1 to 5 over five calls: the next colour group's picture.
    int confirmColorId();
    static int rowsOf(int layout);
    static bool isExistBrick(int layout, int row, int column);
    // The picture of the cell's colour group (0 for colour 0 or a cell outside the layout).
    int getColorMatrixId(int layout, int row, int column) const;
    void InitBrickMatrix();
    // A new ball on the paddle, launched upward at 25 to 75 degrees to the right or the left.
    void AddBallToScene();

    // For the parts.
    int getState() const { return state; }
    bool isPlaying() const { return state == 0; }
    Plate* getPaddle() const { return paddle; }
    // The ball of tag 10 + index (made `index`-th), or null.
    Ball* ballAt(int index) const;
    PropElement* rocket() const;
    int getBallsMade() const { return ballsMade; }
    int getBallsAlive() const { return ballsAlive; }
    void ballLost() { --ballsAlive; }
    void brickKnockedOut() {
        --brickCount;
        ++score;
    }
    // A caught rocket pickup: the rocket on the paddle.
    void makeRocket();
    void rocketGone() { rocketInPlay = false; }
    // The prop release of a brick hit at `at` (rows 6 and lower, a quota left, 39 in 100).
    void releasePropAt(const engine::Vec2& at);

    const engine::Size& getBrickSize() const { return brickSize; }
    const engine::Size& getPaddleSize() const { return paddleSize; }
    const engine::Size& getBarSize() const { return barSize; }
    const engine::Size& getBallSize() const { return ballSize; }
    void setBallSize(const engine::Size& size) { ballSize = size; }
    float getLeft() const { return left; }
    float getRight() const { return right; }
    float getTop() const { return top; }
    float getPaddleLine() const { return paddleLine; }
    float getPropLine() const { return propLine; }
    int getScore() const { return score; }
    int getBest() const { return best; }
    int getBrickCount() const { return brickCount; }
    int getLayout() const { return layout; }
    int getGroupPicture(int group) const { return groupPictures[group - 1]; }
    PropElement* getExtraBallProp() const { return extraBallProp; }
    PropElement* getRocketProp() const { return rocketProp; }
    int getExtraBallQuota() const { return extraBallQuota; }
    int getRocketQuota() const { return rocketQuota; }
    bool isRocketInPlay() const { return rocketInPlay; }
    MiniGameCommomBgLayer* getHud() const { return hud; }

private:
    bool addWalls();

    MiniGameCommomBgLayer* hud = nullptr;  // a sibling in the game scene
    int state = 0;
    int score = 0;
    int best = 0;
    engine::Size brickSize;
    engine::Size paddleSize;
    engine::Size barSize;
    engine::Size ballSize;
    Plate* paddle = nullptr;  // a child
    struct ColourSlot {
        int picture = 0;
        bool used = false;
    };
    ColourSlot colourSlots[kColours];
    int groupPictures[kColours] = {0, 0, 0, 0, 0};
    int brickCount = 0;
    int layout = 0;
    float left = 0;
    float right = 0;
    float top = 0;
    float paddleLine = 0;
    float propLine = 0;
    PropElement* extraBallProp = nullptr;  // children
    PropElement* rocketProp = nullptr;
    int ballsMade = 0;
    int ballsAlive = 0;
    int extraBallQuota = 0;
    int rocketQuota = 0;
    bool rocketInPlay = false;
    engine::Vec2 lastTouch;
    engine::Vec2 currentTouch;
};
