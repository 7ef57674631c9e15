// The brick breaker against the Java stand-ins: a round from the hub to the result with its
// best score, the bounces off the walls, the paddle and the bricks' corners, the extra-ball and
// rocket props, and the two ends of a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/games/breakout/Ball.h"
#include "minigames/games/breakout/Brick.h"
#include "minigames/games/breakout/MiniGameBreakOutScene.h"
#include "minigames/games/breakout/Plate.h"
#include "minigames/games/breakout/PropElement.h"
#include "tests/minigames/support/HubRound.h"

namespace {

using engine::Vec2;

constexpr int kBreakOut = MiniGameBreakOutScene::kGameId;

std::string common(const char* file) { return std::string("MiniGames/UICommon/") + file; }

// Gives the tests a round on top of a hub and ways to set up a collision exactly: clear the field
// down to chosen bricks, place or park the ball, and drag the paddle. Most tests then run a single
// frame and compare positions and speeds with worked-out numbers. The scene is looked up at each
// call, so the helpers act on the round now on screen.
class BreakOutTest : public minigametest::HubRoundTest {
protected:
    MiniGameBreakOutScene* breakout() const { return h.findFirst<MiniGameBreakOutScene>(); }

    // A round over a hub, after its first frame.
    MiniGameBreakOutScene* startRound(uint64_t seed) {
        // Must come before the scene is made: building it already draws the ball's launch, the
        // colours and the layout.
        engine::Random::instance().seed(seed);
        openHub();
        // The scene is pushed directly instead of being chosen on the hub, so the current game has
        // to be named here.
        globle_GameId = kBreakOut;
        h.pushScene(MiniGameTable::createScene(kBreakOut));
        h.step();
        return breakout();
    }

    // Returns a fresh copy, so callers can remove bricks while they walk it. The pointers hold no
    // reference: a brick that is to be asked about after its removal needs a RefPtr.
    std::vector<Brick*> bricks() const {
        std::vector<Brick*> out;
        for (engine::Node* node : h.findAll([](engine::Node* n) { return dynamic_cast<Brick*>(n) != nullptr; }))
            out.push_back(static_cast<Brick*>(node));
        return out;
    }

    // Knocks out every brick but `keep` (may be null), as if the balls had: the round goes on.
    void clearBricksBut(const std::vector<Brick*>& keep) {
        for (Brick* brick : bricks()) {
            if (std::find(keep.begin(), keep.end(), brick) != keep.end()) continue;
            // Removing the node alone would leave the scene's brick count too high, so the game is
            // told of each one. The two lines belong together; the tests compare getBrickCount()
            // with what is left. An empty list clears the whole field.
            brick->removeFromParent();
            breakout()->brickKnockedOut();
        }
    }

    // The brick nearest to `point`.
    Brick* brickNear(const Vec2& point) const {
        // Null when no brick is left. A point far outside the field picks an edge row: (320, 0)
        // gives a brick of the lowest row near the middle, (320, 2000) one of the top row. On
        // equal distances the first one found wins.
        Brick* best = nullptr;
        for (Brick* brick : bricks())
            if (!best || brick->getPosition().distance(point) < best->getPosition().distance(point)) best = brick;
        return best;
    }

    // Holds a ball still where it cannot meet anything.
    static void park(Ball* ball, const Vec2& at = {100, 300}) {
        // A resting ball cannot fall past the paddle, so the last ball is not lost while a test
        // watches a prop or the rocket for hundreds of frames.
        ball->setPosition(at);
        ball->setVelocity(0, 0);
    }

    // Drags the paddle (by a touch low on the screen) until its x is `x`.
    void movePaddleTo(float x) {
        // The paddle moves by as much as the finger does, not to the finger, so the drag covers
        // the difference: from 320 to 600 the finger goes from 320 to 600, from 400 to 600 it goes
        // from 320 to 520. The touch stays at y 100, well under the height at which a tap fires
        // the rocket.
        const float from = breakout()->getPaddle()->getPositionX();
        h.touchDown({320, 100});
        h.touchMove({320 + (x - from), 100});
        h.touchUp({320 + (x - from), 100});
    }

    void tapPicture(const char* file) {
        // A failed assertion here leaves only this helper; the calling test goes on to its next
        // line.
        engine::Sprite* picture = h.findSpriteByFile(common(file));
        ASSERT_NE(picture, nullptr) << file << " is on screen";
        h.tapNode(picture);
    }
};

// Plays a whole round with a simple player that keeps the paddle under the lowest ball, then gives
// up so that the round ends by itself. The final score is then followed through the overlay, the
// result screen and the stored best.
TEST_F(BreakOutTest, ARoundPlayedFromTheHubScoresItsBricksAndStoresTheBest) {
    engine::Random::instance().seed(4);
    ASSERT_TRUE(startFromHub(kBreakOut));
    MiniGameBreakOutScene* game = breakout();
    ASSERT_NE(game, nullptr) << "the game took the pre-game screen's place";
    EXPECT_EQ(h.findFirst<MiniGameGameOver>(), nullptr);
    EXPECT_EQ(game->getState(), 0) << "no start overlay: play from the first frame";
    EXPECT_EQ(game->getBallsAlive(), 1);

    // The finger follows the lowest ball for 40 s, then leaves the paddle at the left edge.
    float finger = 320;
    h.touchDown({finger, 100});
    // 2400 frames are the 40 seconds; each touch move runs one. The loop also ends early if the
    // round is over.
    for (int frame = 0; frame < 2400 && game->getState() == 0; ++frame) {
        Ball* lowest = nullptr;
        // Lost balls keep their index, so the walk goes over all balls made, skips empty places
        // and lost ones, and keeps the lowest of the rest.
        for (int i = 0; i < game->getBallsMade(); ++i) {
            Ball* ball = game->ballAt(i);
            if (ball && !ball->isLost() && (!lowest || ball->getPositionY() < lowest->getPositionY())) lowest = ball;
        }
        if (!lowest) break;
        // The finger shifts by the gap between ball and paddle, as the paddle follows the finger's
        // movement. A ball at 350 over a paddle at 320 moves the finger 30 to the right. The clamp
        // keeps the touch on the 640 wide screen.
        finger = std::clamp(finger + lowest->getPositionX() - game->getPaddle()->getPositionX(), 1.0f, 639.0f);
        h.touchMove({finger, 100});
    }
    const int scoredWhilePlayed = game->getScore();
    EXPECT_GT(scoredWhilePlayed, 10);
    // The paddle goes to the left edge and stays there, so nobody saves the ball any more and the
    // round has to end.
    h.touchMove({1, 100});
    h.touchUp({1, 100});
    ASSERT_TRUE(h.stepUntil([this] { return h.findFirst<MiniGameGameOver>() != nullptr; }, 3600));
    EXPECT_EQ(game->getState(), 2);
    // Read again once the overlay is up, since the ball may have knocked out more bricks after the
    // finger left.
    const int score = game->getScore();
    tapPicture("ok1.png");
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), score);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kBreakOut, score));
    // No better score was stored before, so this round's score is also the best.
    EXPECT_EQ(result->getBest(), score);
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_HITBRICK_HIGHSCORE"), score);
    h.step(40);
    tapPicture("quit1.png");
    h.step();
    EXPECT_EQ(depth(), 2u) << "back on a new hub";
}

// Builds twelve rounds from twelve seeds and checks each against the numbers of its layout. The
// colours may come in any order, so they are sorted and compared as a set.
TEST_F(BreakOutTest, TheFieldIsBuiltFromOneOfThreeLayoutsInAFreshColourOrder) {
    std::vector<int> layouts;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        MiniGameBreakOutScene* game = startRound(seed);
        ASSERT_NE(game, nullptr);
        const int layout = game->getLayout();
        layouts.push_back(layout);
        const int expected[] = {114, 114, 109};
        EXPECT_EQ(game->getBrickCount(), expected[layout]);
        EXPECT_EQ(bricks().size(), static_cast<size_t>(expected[layout]));
        std::vector<int> pictures;
        for (int group = 1; group <= 5; ++group) pictures.push_back(game->getGroupPicture(group));
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 4, 5})) << "a permutation";
        // The field is 608 - 32 = 576 wide, which is room for twelve bricks of 48.
        EXPECT_FLOAT_EQ(game->getLeft(), 32);
        EXPECT_FLOAT_EQ(game->getRight(), 608);
        EXPECT_FLOAT_EQ(game->getTop(), 760);
        // The prop line is six rows of 24 under the ceiling: 760 - 144 = 616. Bricks above it give
        // no props.
        EXPECT_FLOAT_EQ(game->getPropLine(), 760 - 6 * 24);
        // The first brick of the first row: half a brick below the ceiling line.
        Brick* first = brickNear({0, 2000});
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->getPositionY(), 760 - 24);
        while (depth() > 1) h.popScene();
        h.step();
    }
    // Without this check the loop could pass while one of the layouts had never been built.
    for (int layout = 0; layout < 3; ++layout)
        EXPECT_NE(std::count(layouts.begin(), layouts.end(), layout), 0) << "layout " << layout << " came up";
    EXPECT_FALSE(MiniGameBreakOutScene::isExistBrick(2, 15, 4)) << "color2 holds 3 there, but no brick";
    // A row outside the table has to give false instead of a read beyond its end.
    EXPECT_FALSE(MiniGameBreakOutScene::isExistBrick(0, 13, 0)) << "outside the layout";
}

// A random source stuck on one value cannot hang a round's build: each colour group still gets
// a picture of its own (the next free one), and the build stops drawing soon after.
TEST_F(BreakOutTest, ARandomSourceThatRepeatsItselfStillColoursEveryGroupOnce) {
    // The zeros are queued ahead of this seed's own numbers, so the generator shows through only
    // once the queue is empty. startRound() is not used, so that the script can go in just before
    // the scene is built.
    engine::Random::instance().seed(3);
    openHub();
    globle_GameId = kBreakOut;
    // Enough zeros for the ball's launch, five groups with 1000 redraws each, and the layout.
    for (int i = 0; i < 5200; ++i) engine::Random::instance().script({0});
    h.pushScene(MiniGameTable::createScene(kBreakOut));
    h.step();
    MiniGameBreakOutScene* game = breakout();
    ASSERT_NE(game, nullptr);
    std::vector<int> pictures;
    for (int group = 1; group <= 5; ++group) pictures.push_back(game->getGroupPicture(group));
    // With every draw the same, group 1 takes picture 1; each later group finds it taken, gives up
    // redrawing and gets the next free one, hence the plain order.
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 4, 5}));
    // A zero here means that some of the 5200 are still queued, so the build stopped at its redraw
    // limit and did not run on until it met a different value.
    EXPECT_EQ(engine::Random::instance().next32(), 0u) << "the build left repeated values undrawn";
}

// Each case clears the bricks, sets one ball by hand and runs one frame. The bricks have to go, or
// a ball near the ceiling would meet one of them first.
TEST_F(BreakOutTest, ABallBouncesOffTheWallsAndThePaddleTopAndIsLostBelowItOrAtItsSide) {
    // Field 32 to 608, ceiling 760, ball 24, floor bar 16 high; paddle 120 x 24 at (320, 28),
    // its top edge at 40. (start, velocity) -> (after one frame, velocity, lost).
    struct Case {
        const char* what;
        Vec2 at, v;
        Vec2 after, vAfter;
        bool lost;
    };
    // The ball's radius is 12, so its centre stops at 748 under the ceiling, at 44 on the left and
    // at 596 on the right: 745 + 5 = 750 is put back to 748. At the paddle the meeting is judged
    // before the move, and the ball then goes on with its turned speed plus the lift: 45 + 6 + 2.4
    // = 53.4. A centre at 40 or lower is not above the paddle's top edge; such a ball is lost
    // where it stands, its speed unchanged.
    const Case cases[] = {
        {"free flight", {300, 400}, {3, -4}, {303, 396}, {3, -4}, false},
        {"ceiling", {320, 745}, {2, 5}, {322, 748}, {2, -5}, false},
        {"left wall", {46, 400}, {-5, 1}, {44, 401}, {5, 1}, false},
        {"right wall", {594, 400}, {5, 1}, {596, 401}, {-5, 1}, false},
        {"the corner of ceiling and right wall", {594, 745}, {5, 5}, {596, 748}, {-5, -5}, false},
        {"below the floor bar's top", {200, 18}, {0, -4}, {200, 14}, {0, -4}, true},
        {"paddle from above: up, lifted by 2.4", {320, 45}, {3, -6}, {323, 53.4f}, {3, 6}, false},
        {"paddle corner from above", {385, 50}, {-3, -5}, {382, 57.4f}, {-3, 5}, false},
        {"centre level with the paddle's top", {320, 40}, {3, -6}, {320, 40}, {3, -6}, true},
        {"paddle from the side", {250, 30}, {4, 0}, {250, 30}, {4, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameBreakOutScene* game = startRound(1);
        ASSERT_NE(game, nullptr);
        // An empty field also ends the round, but only after the frame in which the ball moves, so
        // the one frame each case needs is still played.
        clearBricksBut({});
        Ball* ball = game->ballAt(0);
        ASSERT_NE(ball, nullptr);
        ball->setPosition(c.at);
        ball->setVelocity(c.v.x, c.v.y);
        h.step();
        // Positions are sums of floats and get a small tolerance.
        EXPECT_NEAR(ball->getPositionX(), c.after.x, 1e-3);
        EXPECT_NEAR(ball->getPositionY(), c.after.y, 1e-3);
        EXPECT_FLOAT_EQ(ball->getVx(), c.vAfter.x);
        EXPECT_FLOAT_EQ(ball->getVy(), c.vAfter.y);
        EXPECT_EQ(ball->isLost(), c.lost);
        EXPECT_EQ(ball->isVisible(), !c.lost);
        // It is the only ball, so losing it takes the count from 1 to 0.
        EXPECT_EQ(game->getBallsAlive(), c.lost ? 0 : 1);
        while (depth() > 1) h.popScene();
        h.step();
    }
}

// Sets the ball so that its move ends at a chosen offset from a single brick, then checks which
// part of the speed was turned. A hit does not push the ball back; only its speed changes.
TEST_F(BreakOutTest, ABrickTurnsTheBallByTheSideItMetAndGoes) {
    // Brick 48 x 24 at B, ball 24: (where the ball is after its move, relative to B; velocity)
    // -> (velocity after, brick knocked out).
    struct Case {
        const char* what;
        Vec2 offset, v;
        Vec2 vAfter;
        bool hit;
    };
    // Half sizes add up to a reach of 24 + 12 = 36 sideways and 12 + 12 = 24 up and down. An
    // offset of -34 is therefore 2 inside and -37 is 1 outside. The centre's height picks the
    // side: within 12 of the brick's centre, the edge itself included, the ball turns sideways; at
    // 22 it is above or below and turns vertically, even at a corner.
    const Case cases[] = {
        {"top-left corner from above", {-34, 22}, {3, -4}, {3, 4}, true},
        {"top-right corner from above", {34, 22}, {-3, -4}, {-3, 4}, true},
        {"bottom-right corner from below", {34, -22}, {-3, 4}, {-3, -4}, true},
        {"bottom-left corner from below", {-34, -22}, {3, 4}, {3, -4}, true},
        {"left side", {-34, 0}, {4, 1}, {-4, 1}, true},
        {"right side", {34, 0}, {-4, 1}, {4, 1}, true},
        {"centre level with the top edge: sideways", {-34, 12}, {4, -1}, {-4, -1}, true},
        {"a unit short of the left side", {-37, 0}, {4, 1}, {4, 1}, false},
        {"a unit short of the bottom", {0, -37}, {0, 4}, {0, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameBreakOutScene* game = startRound(2);
        ASSERT_NE(game, nullptr);
        Brick* brick = brickNear({320, 500});
        ASSERT_NE(brick, nullptr);
        // Position and reference are both taken before the hit, after which the brick is out of
        // the scene and could be gone.
        const Vec2 at = brick->getPosition();
        engine::RefPtr<Brick> watched(brick);
        clearBricksBut({brick});
        // Read after the clearing, so only the brick under test can change the difference.
        const int score = game->getScore();
        Ball* ball = game->ballAt(0);
        // Starts one move before the wanted place: for the left side, offset (-34, 0) with speed
        // (4, 1) starts at (-38, -1).
        ball->setPosition(at + c.offset - c.v);
        ball->setVelocity(c.v.x, c.v.y);
        h.step();
        EXPECT_NEAR(ball->getPositionX(), at.x + c.offset.x, 1e-3);
        EXPECT_NEAR(ball->getPositionY(), at.y + c.offset.y, 1e-3);
        EXPECT_FLOAT_EQ(ball->getVx(), c.vAfter.x);
        EXPECT_FLOAT_EQ(ball->getVy(), c.vAfter.y);
        EXPECT_EQ(watched->getParent() == nullptr, c.hit);
        EXPECT_EQ(game->getScore(), score + (c.hit ? 1 : 0));
        EXPECT_EQ(game->getBrickCount(), c.hit ? 0 : 1);
        while (depth() > 1) h.popScene();
        h.step();
    }
}

// Fixes the rule that each brick met in a frame turns the ball by itself. An even number of equal
// turns leaves the direction as it was, and the ball goes on through the gap.
TEST_F(BreakOutTest, TwoBricksMetInOneFrameTurnTheBallTwiceSoTheirFlipsCancel) {
    MiniGameBreakOutScene* game = startRound(2);
    ASSERT_NE(game, nullptr);
    // Two neighbours in one row, the ball rising into the seam between them.
    Brick* a = nullptr;
    Brick* b = nullptr;
    // Looks for the first two bricks of one row exactly 48 apart. The limits of 100 and 540 keep
    // the pair away from the side walls, whose bounce would disturb the result.
    for (Brick* one : bricks())
        for (Brick* other : bricks())
            if (!a && other->getPositionY() == one->getPositionY() &&
                other->getPositionX() == one->getPositionX() + 48 && one->getPositionX() > 100 &&
                other->getPositionX() < 540) {
                a = one;
                b = other;
            }
    ASSERT_TRUE(a && b);
    clearBricksBut({a, b});
    Ball* ball = game->ballAt(0);
    // The seam is half a brick to the right of a's centre. At 22 below, the ball is 2 inside the
    // reach of 24 for both bricks at once.
    const Vec2 seam(a->getPositionX() + 24, a->getPositionY() - 22);
    ball->setPosition(seam - Vec2(0, 4));
    ball->setVelocity(0, 4);
    h.step();
    // The speed goes from 4 to -4 at one brick and back to 4 at the other.
    EXPECT_FLOAT_EQ(ball->getVy(), 4) << "flipped by each brick";
    EXPECT_EQ(game->getBrickCount(), 0);
    EXPECT_EQ(game->getScore() >= 2, true);
}

// Follows one pickup from the broken brick to the catch: the hit draws the prop, the prop falls on
// its own, and the paddle turns it into a second ball.
TEST_F(BreakOutTest, AnExtraBallPropFallsFromALowBrickAndItsCatchAddsABall) {
    MiniGameBreakOutScene* game = startRound(3);
    ASSERT_NE(game, nullptr);
    Brick* brick = brickNear({320, 0});  // the lowest row: well below the prop line
    ASSERT_NE(brick, nullptr);
    ASSERT_LT(brick->getPositionY(), game->getPropLine());
    const Vec2 at = brick->getPosition();
    clearBricksBut({brick});
    Ball* ball = game->ballAt(0);
    // Places the ball 26 under the brick, so its move of 4 ends 22 under it and hits from below.
    ball->setPosition(at + Vec2(0, -22) - Vec2(0, 4));
    ball->setVelocity(0, 4);
    engine::Random::instance().script({80});  // r 80: above 75, the extra ball
    h.step();
    // Stopped right after the hit, so the ball cannot be lost during the long fall of the prop.
    park(ball);
    PropElement* prop = game->getExtraBallProp();
    EXPECT_TRUE(prop->isFalling());
    EXPECT_TRUE(prop->isVisible());
    EXPECT_EQ(prop->getPosition(), Vec2(at.x, at.y - 3)) << "released at the brick, its first fall in that frame";
    EXPECT_FLOAT_EQ(prop->getSpeed(), 3);
    EXPECT_EQ(game->getExtraBallQuota(), 2);
    EXPECT_FALSE(game->getRocketProp()->isFalling());
    h.step();
    EXPECT_FLOAT_EQ(prop->getPositionY(), at.y - 3 * 2) << "3 a frame";

    movePaddleTo(at.x);
    // A missed prop stays marked as falling, so the end of falling can only mean a catch.
    ASSERT_TRUE(h.stepUntil([prop] { return !prop->isFalling(); }, 400));
    EXPECT_FALSE(prop->isVisible());
    EXPECT_EQ(game->getBallsMade(), 2);
    EXPECT_EQ(game->getBallsAlive(), 2);
    Ball* added = game->ballAt(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getTag(), 11);
    EXPECT_GT(added->getVy(), 0) << "launched upward";
    EXPECT_NEAR(added->getPositionX(), game->getPaddle()->getPositionX(), 8) << "on the paddle";
    // The new ball starts above the floor bar of 16 and the paddle of 24 by 0.6 of its own size:
    // 16 + 24 + 14.4 = 54.4.
    EXPECT_NEAR(added->getPositionY(), 16 + 24 + 0.6f * 24, 8);
}

// Calls releasePropAt() directly with scripted numbers, so no ball has to break a brick. At a low
// place up to 60 gives nothing, 61 to 75 the rocket pickup and more than 75 the extra ball. There
// is one prop of each kind, and one that is still falling cannot be released again.
TEST_F(BreakOutTest, PropsComeOnlyFromRowsSixAndLowerAndAMissedOneStaysFalling) {
    MiniGameBreakOutScene* game = startRound(3);
    ASSERT_NE(game, nullptr);
    // r 80 but a brick of the top rows: no prop.
    Brick* high = brickNear({320, 2000});
    ASSERT_GT(high->getPositionY(), game->getPropLine());
    game->releasePropAt(high->getPosition());
    EXPECT_FALSE(game->getExtraBallProp()->isFalling());
    // r 60 low down: none either; r 61 to 75 gives the rocket pickup.
    const Vec2 low(320, game->getPropLine() - 24);
    engine::Random::instance().script({60});
    game->releasePropAt(low);
    EXPECT_FALSE(game->getExtraBallProp()->isFalling());
    EXPECT_FALSE(game->getRocketProp()->isFalling());
    engine::Random::instance().script({61});
    game->releasePropAt(low);
    EXPECT_TRUE(game->getRocketProp()->isFalling());
    // The extra ball is asked for while the pickup falls: it falls too, and with both falling
    // nothing more drops.
    engine::Random::instance().script({70, 99});
    game->releasePropAt(low);  // 70 asks for a rocket: turned into the extra ball
    EXPECT_TRUE(game->getExtraBallProp()->isFalling());
    EXPECT_EQ(game->getRocketQuota(), 2);
    EXPECT_EQ(game->getExtraBallQuota(), 2);
    game->releasePropAt(low);
    EXPECT_EQ(game->getRocketQuota(), 2);
    EXPECT_EQ(game->getExtraBallQuota(), 2);

    // Both missed (the paddle far away): they fall out of sight and stay marked falling.
    park(game->ballAt(0));
    // The props fall at x 320 while the paddle, 120 wide, now covers 540 to 660.
    movePaddleTo(600);
    // At 3 a frame the extra ball falls 1200 in this time, far more than the 592 it started from.
    h.step(400);
    EXPECT_TRUE(game->getExtraBallProp()->isFalling());
    EXPECT_LT(game->getExtraBallProp()->getPositionY(), 0);
    // The count is still 1, so the prop was really missed and did not add a ball on its way down.
    EXPECT_EQ(game->getBallsMade(), 1);
    engine::Random::instance().script({99});
    game->releasePropAt(low);
    EXPECT_EQ(game->getExtraBallQuota(), 2) << "no further prop of either kind this round";
}

// Takes the rocket through its states: pickup falling, riding on the paddle, flying, and gone. The
// column of bricks is noted first, because the score must rise by exactly its size.
TEST_F(BreakOutTest, TheRocketRidesOnThePaddleAndATapHighUpFiresItThroughTheBricks) {
    MiniGameBreakOutScene* game = startRound(5);
    ASSERT_NE(game, nullptr);
    park(game->ballAt(0));
    const float column = brickNear({320, 0})->getPositionX();
    // Collected before anything flies; afterwards these bricks are gone and could not be counted.
    std::vector<Brick*> inColumn;
    for (Brick* brick : bricks())
        if (brick->getPositionX() == column) inColumn.push_back(brick);
    ASSERT_FALSE(inColumn.empty());

    engine::Random::instance().script({70});
    game->releasePropAt({column, game->getPropLine() - 24});
    PropElement* pickup = game->getRocketProp();
    ASSERT_TRUE(pickup->isFalling());
    movePaddleTo(column);
    ASSERT_TRUE(h.stepUntil([pickup] { return !pickup->isFalling(); }, 400));
    EXPECT_TRUE(game->isRocketInPlay());
    // The caught pickup and the rocket on the paddle are different elements: one is the falling
    // prop, the other has its own kind and state.
    PropElement* rocket = game->rocket();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->getKind(), PropElement::ROCKET);
    EXPECT_EQ(rocket->getRocketState(), PropElement::RIDING);
    EXPECT_FLOAT_EQ(rocket->getPositionY(), 24 + 24) << "paddle height + half its own";

    movePaddleTo(column + 40);
    h.step();
    EXPECT_FLOAT_EQ(rocket->getPositionX(), game->getPaddle()->getPositionX()) << "it rides along";
    movePaddleTo(column);
    h.step();

    // No rocket pickup while a rocket is in play: asked for, the extra ball comes instead.
    engine::Random::instance().script({70});
    // Dropped on the side away from the column. Over the paddle the prop would be caught, and the
    // check that it is falling would depend on the timing.
    game->releasePropAt({column < 320 ? 580.0f : 60.0f, game->getPropLine() - 24});  // away from the paddle
    EXPECT_FALSE(pickup->isFalling());
    EXPECT_TRUE(game->getExtraBallProp()->isFalling());

    // The limit is 0.3 x 960 = 288 and must be passed, so a tap at 288 does nothing and one at 289
    // fires.
    h.tap({320, 288});  // at 0.3 x H: not high enough
    EXPECT_EQ(rocket->getRocketState(), PropElement::RIDING);
    const int score = game->getScore();
    h.tap({320, 289});
    EXPECT_EQ(rocket->getRocketState(), PropElement::FLYING);
    // The rocket leaves the scene at the end of its flight; the reference lets its last position
    // still be read.
    engine::RefPtr<PropElement> watched(rocket);
    ASSERT_TRUE(h.stepUntil([game] { return !game->isRocketInPlay(); }, 400));
    EXPECT_EQ(watched->getParent(), nullptr) << "gone above the field";
    EXPECT_GT(watched->getPositionY(), game->getTop() + 96);
    // One point for each brick, and the first brick does not stop the rocket.
    EXPECT_EQ(game->getScore(), score + static_cast<int>(inColumn.size())) << "through every brick of its column";
    for (Brick* brick : bricks()) EXPECT_NE(brick->getPositionX(), column);
}

// Both endings take two frames: the frame that loses the ball or breaks the brick sets state 1,
// and the next one sets state 2 and shows the overlay. Each part uses its own round.
TEST_F(BreakOutTest, TheRoundEndsWhenTheLastBallFallsOrTheLastBrickGoes) {
    {
        SCOPED_TRACE("the last ball");
        MiniGameBreakOutScene* game = startRound(6);
        ASSERT_NE(game, nullptr);
        Ball* ball = game->ballAt(0);
        // The move ends at 18 - 4 = 14, under the floor bar's top at 16, and x 200 is clear of the
        // paddle, which starts at 260.
        ball->setPosition({200, 18});
        ball->setVelocity(0, -4);
        h.step();
        EXPECT_EQ(game->getState(), 1) << "bricks are left";
        EXPECT_EQ(h.findFirst<MiniGameGameOver>(), nullptr);
        h.step();
        EXPECT_EQ(game->getState(), 2);
        EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
        while (depth() > 1) h.popScene();
        h.step();
    }
    {
        SCOPED_TRACE("the last brick");
        MiniGameBreakOutScene* game = startRound(6);
        ASSERT_NE(game, nullptr);
        Brick* brick = brickNear({320, 0});
        const Vec2 at = brick->getPosition();
        clearBricksBut({brick});
        Ball* ball = game->ballAt(0);
        ball->setPosition(at + Vec2(0, -22) - Vec2(0, 4));
        ball->setVelocity(0, 4);
        h.step();
        EXPECT_EQ(game->getBrickCount(), 0);
        // With a ball still alive, the missing bricks are the only reason left for the round to
        // end.
        EXPECT_EQ(game->getBallsAlive(), 1) << "a ball in play";
        EXPECT_EQ(game->getState(), 1);
        h.step();
        EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
        // The ball still has its speed, so an unchanged position after five frames shows that the
        // round no longer moves it.
        const Vec2 frozen = ball->getPosition();
        h.step(5);
        EXPECT_EQ(ball->getPosition(), frozen) << "nothing moves once the round is over";
    }
}

} // namespace
