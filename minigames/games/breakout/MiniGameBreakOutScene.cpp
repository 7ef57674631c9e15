/*
 * Runs a round of the brick breaker: it builds the field, counts balls and bricks, hands out props
 * and steers the paddle from touches. Setup follows a strict order, since later steps read sizes,
 * pictures or edges set by earlier ones. During play the parts find their own collisions and
 * report back through methods such as brickKnockedOut and rocketGone, while update watches the
 * resulting counts to end the round. A brick hit by a ball can lead through releasePropAt to a
 * falling prop, whose catch comes back as AddBallToScene or makeRocket.
 */
#include "minigames/games/breakout/MiniGameBreakOutScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/breakout/Ball.h"
#include "minigames/games/breakout/BreakOutLayouts.h"
#include "minigames/games/breakout/Brick.h"
#include "minigames/games/breakout/Plate.h"
#include "minigames/games/breakout/PropElement.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

// These must agree with the row counts of the tables below, because inLayout relies on them to
// keep every lookup inside its array.
constexpr int kRows[MiniGameBreakOutScene::kLayouts] = {13, 15, 16};
const int* const kBricks[MiniGameBreakOutScene::kLayouts] = {brick0, brick1, brick2};
const int* const kColourTables[MiniGameBreakOutScene::kLayouts] = {color0, color1, color2};
// Redraws of a used colour slot before a repeating random source is given up on.
constexpr int kMaxRedraws = 1000;

// The column needs its own check: column 12 of row 0 would otherwise read the first cell of row 1.
bool inLayout(int layout, int row, int column) {
    return layout >= 0 && layout < MiniGameBreakOutScene::kLayouts && row >= 0 && row < kRows[layout] &&
           column >= 0 && column < MiniGameBreakOutScene::kColumns;
}

Size pictureSize(const char* file) {
    Sprite* picture = Sprite::create(MiniGameUtil::getBreakOutPath(file));
    return picture ? picture->getContentSize() : Size();
}

} // namespace

Scene* MiniGameBreakOutScene::scene() {
    MiniGameBreakOutScene* game = create();
    if (!game) return nullptr;
    return MiniGameRoundScene::assemble(kGameId, game, &game->hud);
}

MiniGameBreakOutScene::~MiniGameBreakOutScene() = default;

bool MiniGameBreakOutScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    best = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);
    const Size& size = kMiniGameSizeDevice;
    brickSize = pictureSize("zhuankuai1.png");
    barSize = pictureSize("tiao.png");

    // The paddle stands directly on the floor bar. With a bar 20 high and a paddle 30 high its
    // centre is at 35, its top edge at 50 and paddleLine at 44, a fifth of the paddle's height
    // below that edge.
    paddle = Plate::create(this);
    if (!paddle) return false;
    paddleSize = paddle->getContentSize();
    paddle->setPosition(size.width / 2, barSize.height + paddleSize.height / 2);
    paddle->scheduleUpdate();
    addChild(paddle, 2);
    paddleLine = barSize.height + 0.8f * paddleSize.height;

    // Needs the paddle's position and both sizes from above.
    AddBallToScene();
    // The pictures must be drawn before the wall is built, since InitBrickMatrix looks up each
    // brick's picture through them.
    for (int& picture : groupPictures) picture = confirmColorId();
    InitBrickMatrix();
    // Comes after InitBrickMatrix, which sets the left, right and top edges that the walls are
    // placed by.
    if (!addWalls()) return false;

    // One prop of each falling kind serves the whole round: it waits hidden, and a release only
    // moves, shows and starts it.
    extraBallProp = PropElement::create(this, "daoju3.png", PropElement::EXTRA_BALL);
    rocketProp = PropElement::create(this, "daoju1.png", PropElement::ROCKET_PICKUP);
    if (!extraBallProp || !rocketProp) return false;
    for (PropElement* prop : {extraBallProp, rocketProp}) {
        prop->setVisible(false);
        prop->scheduleUpdate();
        addChild(prop, 3);
    }
    extraBallQuota = kPropQuota;
    rocketQuota = kPropQuota;

    scheduleUpdate();
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

bool MiniGameBreakOutScene::addWalls() {
    const Size& size = kMiniGameSizeDevice;
    const float length = top - paddleLine + 2 * barSize.height;
    const float middle = paddleLine + length / 2;
    struct Wall {
        Vec2 at;
        float scaleX, scaleY, rotation;
    };
    // A side wall is the bar turned a quarter, so scaleX sets its length and scaleY its thickness.
    // Two bar heights thick and centred one bar height outside the field, its inner face lies on
    // the field's edge. The extra 3 in the scale adds one and a half bar widths at each end, and a
    // bar of zero width skips the division.
    const Wall walls[] = {
        {{size.width / 2, top}, 1, 2, 0},                                                     // the ceiling
        {{size.width / 2, barSize.height / 2}, 1, 1, 0},                                      // the floor bar
        {{left - barSize.height, middle}, barSize.width > 0 ? length / barSize.width + 3 : 1, 2, 90},   // left
        {{right + barSize.height, middle}, barSize.width > 0 ? length / barSize.width + 3 : 1, 2, 90},  // right
    };
    for (const Wall& wall : walls) {
        Sprite* bar = Sprite::create(MiniGameUtil::getBreakOutPath("tiao.png"));
        if (!bar) return false;
        bar->setPosition(wall.at);
        bar->setScale(wall.scaleX, wall.scaleY);
        bar->setRotation(wall.rotation);
        // Order 4 draws the walls over the bricks (1), the paddle and balls (2) and the props (3).
        addChild(bar, 4);
    }
    return true;
}

int MiniGameBreakOutScene::confirmColorId() {
    int slot = createRandomInt(0, kColours - 1);
    for (int tries = 0; colourSlots[slot].used && tries < kMaxRedraws; ++tries) slot = createRandomInt(0, kColours - 1);
    // A random source that keeps repeating itself: the next free slot, so this never hangs.
    for (int step = 0; colourSlots[slot].used && step < kColours; ++step) slot = (slot + 1) % kColours;
    if (colourSlots[slot].used) return 0;  // a sixth call: every slot is taken
    // A slot stands for picture slot + 1, so marking it used keeps two colour groups from sharing
    // a picture and leaves 0 free to mean none.
    colourSlots[slot].used = true;
    colourSlots[slot].picture = slot + 1;
    return slot + 1;
}

int MiniGameBreakOutScene::rowsOf(int layout) { return layout >= 0 && layout < kLayouts ? kRows[layout] : 0; }

bool MiniGameBreakOutScene::isExistBrick(int layout, int row, int column) {
    // Cells lie row after row: row 2, column 3 is entry 2 * 12 + 3 = 27.
    return inLayout(layout, row, column) && kBricks[layout][row * kColumns + column] != 0;
}

int MiniGameBreakOutScene::getColorMatrixId(int layout, int row, int column) const {
    if (!inLayout(layout, row, column)) return 0;
    const int group = kColourTables[layout][row * kColumns + column];
    // The table gives a group, and this round's draw gives that group's picture: with
    // groupPictures {2, 5, 1, 4, 3}, group 3 shows picture 1.
    return group >= 1 && group <= kColours ? groupPictures[group - 1] : 0;
}

void MiniGameBreakOutScene::InitBrickMatrix() {
    const Size& size = kMiniGameSizeDevice;
    layout = createRandomInt(0, kLayouts - 1);
    // Centres the twelve columns: on a field 640 wide with bricks 50 wide, left is 20 and right is
    // 620.
    left = (size.width - kColumns * brickSize.width) / 2;
    right = left + kColumns * brickSize.width;
    top = Director::getInstance()->getWinSize().height - dynamicValue(100);
    // This is exactly the centre height of row 5. releasePropAt turns down heights at or above it,
    // so row 6 is the first that can release a prop.
    propLine = top - 6 * brickSize.height;
    for (int i = 0; i < kRows[layout]; ++i)
        for (int j = 0; j < kColumns; ++j) {
            if (!isExistBrick(layout, i, j)) continue;
            Brick* brick = Brick::create(this, getColorMatrixId(layout, i, j));
            // A brick that failed to load must stay uncounted, or brickCount could not reach 0 and
            // the wall could not be cleared.
            if (!brick) continue;
            brick->setPosition(left + (static_cast<float>(j) + 0.5f) * brickSize.width,
                               top - static_cast<float>(i + 1) * brickSize.height);
            brick->scheduleUpdate();
            addChild(brick, 1);
            ++brickCount;
        }
}

void MiniGameBreakOutScene::AddBallToScene() {
    Ball* ball = Ball::create(this);
    if (!ball) return;
    ballSize = ball->getContentSize();
    // The centre sits 0.6 of a ball height above the paddle's top edge, which leaves a gap of a
    // tenth, so a new ball does not touch the paddle at launch.
    ball->setPosition(paddle->getPositionX(), barSize.height + paddleSize.height + 0.6f * ballSize.height);
    ball->scheduleUpdate();
    // The tag uses the count before it is raised, so the first ball gets 10 and ballAt(0) finds
    // it. With the opening ball and three from the quota, tags end at 13, well clear of the
    // rocket's 100.
    addChild(ball, 2, kFirstBallTag + ballsMade);
    const int r = createRandomInt(0, 99);
    // Right and left are equally likely. Neither range holds 0, 90 or 180 degrees, so a ball never
    // starts level or straight up, and its sine is positive, so it starts upward. At 120 degrees
    // it moves left at half its speed and up at about 0.87 of it.
    const int degrees = r <= 49 ? createRandomInt(25, 75) : createRandomInt(115, 165);
    const float angle = static_cast<float>(degrees) * 3.1415926f / 180;
    ball->setAngle(angle);
    ball->setVelocity(std::cos(angle) * dynamicValue(4), std::sin(angle) * dynamicValue(4));
    ++ballsMade;
    ++ballsAlive;
}

Ball* MiniGameBreakOutScene::ballAt(int index) const {
    // A tag without a child gives null and the cast passes that on, so callers can walk every
    // index made so far and skip the gaps.
    return dynamic_cast<Ball*>(getChildByTag(kFirstBallTag + index));
}

PropElement* MiniGameBreakOutScene::rocket() const { return dynamic_cast<PropElement*>(getChildByTag(kRocketTag)); }

void MiniGameBreakOutScene::makeRocket() {
    PropElement* made = PropElement::create(this, "daoju2.png", PropElement::ROCKET);
    if (!made) return;
    made->setRocketState(PropElement::RIDING);
    made->setSpeed(dynamicValue(2));
    // Only this sets the riding rocket's height, as RocketProcess follows the paddle sideways
    // alone until the rocket is fired.
    made->setPosition(paddle->getPositionX(), paddleSize.height + made->getContentSize().height / 2);
    made->scheduleUpdate();
    addChild(made, 3, kRocketTag);
    // Set only once the rocket exists. Until rocketGone clears it, releasePropAt holds back
    // further rocket pickups.
    rocketInPlay = true;
}

void MiniGameBreakOutScene::releasePropAt(const Vec2& at) {
    if (at.y >= propLine || (extraBallQuota <= 0 && rocketQuota <= 0)) return;
    const int r = createRandomInt(0, 99);
    // Draws 61 to 99 go on, 39 in 100. While both quotas last, 76 to 99 pick the extra ball (24)
    // and 61 to 75 the rocket pickup (15).
    if (r <= 60) return;
    const bool extraFree = !extraBallProp->isFalling();
    const bool rocketFree = !rocketProp->isFalling() && !rocketInPlay;
    if (!extraFree && !rocketFree) return;
    int kind = 0;
    if (extraBallQuota > 0 && rocketQuota > 0)
        kind = r > 75 ? PropElement::EXTRA_BALL : PropElement::ROCKET_PICKUP;
    else
        kind = extraBallQuota > 0 ? PropElement::EXTRA_BALL : PropElement::ROCKET_PICKUP;
    // When the chosen prop is busy the other one takes its place if it has quota left. The swap to
    // the rocket pickup need not test rocketInPlay: with the extra ball falling, the return above
    // let only a free rocket through.
    if (kind == PropElement::EXTRA_BALL && extraBallProp->isFalling())
        kind = !rocketProp->isFalling() && rocketQuota > 0 ? PropElement::ROCKET_PICKUP : 0;
    else if (kind == PropElement::ROCKET_PICKUP && (rocketProp->isFalling() || rocketInPlay))
        kind = !extraBallProp->isFalling() && extraBallQuota > 0 ? PropElement::EXTRA_BALL : 0;
    if (kind == 0) return;
    PropElement* prop = kind == PropElement::EXTRA_BALL ? extraBallProp : rocketProp;
    prop->setPosition(at);
    prop->setVisible(true);
    prop->setFalling(true);
    prop->setSpeed(dynamicValue(1.5f));
    // The quota is spent at the release, whether or not the paddle catches the prop.
    --(kind == PropElement::EXTRA_BALL ? extraBallQuota : rocketQuota);
}

void MiniGameBreakOutScene::update(float) {
    switch (state) {
    case 0:
        if (hud) hud->getScoreAndTimer(0, score);
        // Checked after the score is shown, so the final point is already on display when the
        // round ends.
        if (ballsAlive == 0 || brickCount == 0) state = 1;
        break;
    case 1:
        if (Node* holder = getParent()) holder->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        // Moving on at once keeps the game-over overlay from being added again next frame.
        state = 2;
        break;
    default:
        break;
    }
}

bool MiniGameBreakOutScene::onTouchBegan(Touch* touch, Event*) {
    if (state != 0) return true;
    // Remembered so that the first move shifts the paddle by the finger's travel instead of making
    // it jump to the finger.
    lastTouch = touch->getLocation();
    PropElement* riding = rocketInPlay ? rocket() : nullptr;
    if (lastTouch.y > 0.3f * kMiniGameSizeDevice.height && riding && riding->getRocketState() == PropElement::RIDING)
        riding->setRocketState(PropElement::FLYING);
    return true;
}

void MiniGameBreakOutScene::onTouchMoved(Touch* touch, Event*) {
    if (state != 0) return;
    currentTouch = touch->getLocation();
    const float dx = currentTouch.x - lastTouch.x;
    const float lowest = left + paddleSize.width / 2;
    const float highest = right - paddleSize.width / 2;
    // Dragging is relative, and the clamp keeps the whole paddle between the walls: with edges 20
    // and 620 and a paddle 100 wide, its centre stays within 70 to 570.
    paddle->setPositionX(std::min(std::max(paddle->getPositionX() + dx, lowest), highest));
    // Updated even when the paddle is held at a wall, so it moves as soon as the finger turns
    // back.
    lastTouch = currentTouch;
}

void MiniGameBreakOutScene::onTouchEnded(Touch*, Event*) {}

void MiniGameBreakOutScene::onTouchCancelled(Touch*, Event*) {}

void MiniGameBreakOutScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score, best); }
