// The bird flight on screen, against the Java stand-ins: the first score of 17, the spawn
// marks moved by the scroll made before the start (hearts only before 4000 + that scroll), the
// climb and the fall frame by frame with the ceiling, the hits of each obstacle, the clock that
// kills the controls, ranges that picture sizes turn round, and a seeded round from the hub to
// the result.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTapLayer.h"
#include "minigames/games/birdfly/Bird.h"
#include "minigames/games/birdfly/BirdFlyElement.h"
#include "minigames/games/birdfly/BirdFlyGameLayer.h"
#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"
#include "tests/minigames/support/HubRound.h"

namespace {

using engine::Vec2;
constexpr int kBird = MiniGameBirdFlyScene::kGameId;
// A value queued behind the scripted draws. If the code under test draws too often the marker is
// already gone, and if it draws too seldom an unused draw comes out instead, so reading the marker
// back proves the exact number of draws.
constexpr uint32_t kMarker = 616161;

// Runs each test on a real round reached from the hub. The accessors look the scene up afresh at
// each call, so they keep working when a test drops one round and starts another. world() and
// bird() go through flight() without a null check, so use them only while the game scene is there.
class BirdTest : public minigametest::HubRoundTest {
protected:
    MiniGameBirdFlyScene* flight() const { return h.findFirst<MiniGameBirdFlyScene>(); }
    BirdFlyGameLayer* world() const { return flight()->getGameLayer(); }
    Bird* bird() const { return world()->getBird(); }

    // From the hub through the tap-to-start overlay: the tap's frame, then the first frame of
    // play.
    MiniGameBirdFlyScene* started(int cruiseFrames = 30) {
        // Null tells the caller that no round is running; the tests assert on it before they touch
        // the scene.
        if (!startFromHub(kBird)) return nullptr;
        // The cruise scrolls the world, and that scroll becomes the start offset that moves every
        // spawn mark. Tests therefore add getStartOffsetX() instead of relying on fixed positions.
        h.step(cruiseFrames);
        h.touchDown({320, 700});
        h.touchUp({320, 700});
        MiniGameBirdFlyScene* game = flight();
        return game && game->getGameState() == MiniGameBirdFlyScene::kPlaying ? game : nullptr;
    }

    // Returns a copy in child order. Tests may therefore remove elements while walking the list,
    // and can take made[0] as the first member of a group.
    std::vector<BirdFlyElement*> obstacles() const {
        std::vector<BirdFlyElement*> out;
        for (engine::Node* child : world()->getChildren())
            if (auto* element = dynamic_cast<BirdFlyElement*>(child)) out.push_back(element);
        return out;
    }
};

TEST_F(BirdTest, TheBirdCruisesUnderTheVeilAndTheFirstScoreIs17) {
    ASSERT_TRUE(startFromHub(kBird));
    MiniGameBirdFlyScene* game = flight();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameState(), MiniGameBirdFlyScene::kWaiting);
    ASSERT_NE(h.findFirst<MiniGameTapLayer>(), nullptr);
    const float x0 = bird()->getPositionX();
    h.step(10);
    EXPECT_FLOAT_EQ(bird()->getPositionX(), x0 + 40) << "4 units a frame before the start";
    EXPECT_FLOAT_EQ(bird()->getPositionY(), 480);
    // The camera uses the bird's x from before this frame's move of 4, so world x plus bird x
    // comes to 164, not 160. Swapping the two steps would break this line.
    EXPECT_FLOAT_EQ(world()->getPositionX(), 160 - (bird()->getPositionX() - 4)) << "the camera steps before the bird";
    EXPECT_FLOAT_EQ(game->getMiddleLayer()->getPositionX(), world()->getPositionX() * 0.25f) << "parallax";
    // Frames under the veil are not counted, so a long wait costs the player none of the round's
    // time.
    EXPECT_EQ(game->getFrameCount(), 0);

    h.touchDown({320, 700});
    EXPECT_EQ(game->getGameState(), MiniGameBirdFlyScene::kPlaying);
    // The world moves left, to negative x, as the bird flies right; the sign is turned to give a
    // positive offset. It is read between touch down and touch up because each of them runs a
    // frame.
    EXPECT_FLOAT_EQ(game->getStartOffsetX(), -world()->getPositionX());
    EXPECT_FALSE(world()->isHolding()) << "the starting tap stays with the overlay";
    h.touchUp({320, 700});
    EXPECT_EQ(game->getFrameCount(), 1);
    EXPECT_EQ(game->getScore(), 17);
    EXPECT_FLOAT_EQ(world()->getNextSpawnX(), 800 + game->getStartOffsetX());
    EXPECT_FLOAT_EQ(world()->getStageX2(), 4000 + game->getStartOffsetX());
    EXPECT_FLOAT_EQ(world()->getStageX3(), 6000 + game->getStartOffsetX());
    EXPECT_FLOAT_EQ(world()->getStageX4(), 10000 + game->getStartOffsetX());
}

// Walks the bird over each stage mark and scripts the draws, so both the kinds made and the number
// of draws are fixed. The pairs 800/801 and 4000/4001 show that a mark must be passed, not just
// reached. Only past stage 2 does the first draw choose the kind.
TEST_F(BirdTest, GroupsAreHeartsUntilTheBirdPasses4000PlusTheOffset) {
    MiniGameBirdFlyScene* game = started();
    ASSERT_NE(game, nullptr);
    const float offset = game->getStartOffsetX();
    struct Case {
        float x;                     // the bird's x less the offset
        std::vector<uint32_t> draws;  // createRandomInt gives low + value % span
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {800, {}, {}},                                         // not past the mark
        {801, {1, 0, 0, 0, 0, 0}, {0, 0}},                     // two hearts, no kind draw
        {4000, {0, 0, 0, 0}, {0}},                             // one heart: still not past stage 2
        {4001, {39, 0, 0, 0, 0}, {0}},                         // r = 40: a heart
        {4001, {40, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1}},          // r = 41: two white balloons
        {6001, {50, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 2}},          // r = 51: two black balloons
        {10001, {60, 0, 0, 0, 0, 0, 0}, {3, 3}},               // r = 61: two thunder clouds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        for (BirdFlyElement* element : obstacles()) element->removeFromParentAndCleanup(true);
        bird()->setPositionX(c.x + offset);
        // The previous case moved the mark on when it made its group; without this reset the next
        // case could stop at the spawn check and make nothing.
        world()->setNextSpawnX(800 + offset);
        for (uint32_t value : c.draws) engine::Random::instance().script({value});
        engine::Random::instance().script({kMarker});
        world()->CreatWhiteBalloon_BlackBalloon();
        // For x = 800 no draw is scripted, so the marker must be the very next value: a group
        // refused at the mark may not touch the random source.
        EXPECT_EQ(engine::random_arc4random(), kMarker) << "the group took its draws and no more";
        std::vector<int> kinds;
        for (BirdFlyElement* element : obstacles()) kinds.push_back(element->getKind());
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(BirdTest, AGroupStandsAheadOfTheBirdAndSetsTheNextMark) {
    MiniGameBirdFlyScene* game = started();
    ASSERT_NE(game, nullptr);
    // One unit past the mark, since standing exactly on it makes no group.
    const float x = world()->getNextSpawnX() + 1;
    bird()->setPositionX(x);
    // Two hearts; member 0 at base (its x draw is taken, times 0), member 1 at base + 2 x (30 +
    // heart width); y 336 + 5; the next mark 2 x (150 + 10) after the last.
    engine::Random::instance().script({1, 0, 5, 0, 5, 10});
    // The six values are used in this order: the count (1 gives two hearts), x and y of member 0,
    // x and y of member 1, and the gap to the next mark.
    world()->CreatWhiteBalloon_BlackBalloon();
    const std::vector<BirdFlyElement*> made = obstacles();
    ASSERT_EQ(made.size(), 2u);
    const float base = x + 512;
    // Taken from the loaded picture, so the expected spacing follows the artwork if its size
    // changes.
    const float heartWidth = made[0]->getPicture()->getContentSize().width;
    EXPECT_FLOAT_EQ(made[0]->getPositionX(), base);
    EXPECT_FLOAT_EQ(made[1]->getPositionX(), base + 2 * (30 + heartWidth));
    EXPECT_FLOAT_EQ(made[0]->getPositionY(), 341);
    EXPECT_FLOAT_EQ(world()->getNextSpawnX(), made[1]->getPositionX() + 320);
}

// Follows the vertical speed through release, climb, ceiling and a second touch. A touch down or
// up runs a frame of its own, which is why the height has already changed by the time the next
// line checks it.
TEST_F(BirdTest, AHeldFingerClimbsFiveUnitsAFrameUntilTheCeilingAndGravityPullsOneAFrame) {
    MiniGameBirdFlyScene* game = started();
    ASSERT_NE(game, nullptr);
    // Released: the hop of 6 loses one a frame.
    std::vector<float> rises;
    for (int i = 0; i < 4; ++i) {
        const float y = bird()->getPositionY();
        h.step();
        rises.push_back(bird()->getPositionY() - y);
    }
    // started() has already played the first frame, so the rises seen here begin at 4 and not at
    // the hop's full 6.
    EXPECT_EQ(rises, (std::vector<float>{4, 3, 2, 1}));
    float y = bird()->getPositionY();
    h.touchDown({100, 300});
    EXPECT_TRUE(world()->isHolding());
    EXPECT_FLOAT_EQ(bird()->getPositionY() - y, 5);
    // The bird's position is its centre: at this height its top edge is at 760, which is 200 below
    // the top of the 960 screen.
    const float ceiling = 960 - 200 - world()->getBirdSize().height * 0.5f;
    // The height is tested before each step, so the last step may carry the bird up to 5 past the
    // ceiling and must still be a full 5. The assertion inside also ends the loop if the bird ever
    // stops climbing.
    while (bird()->getPositionY() <= ceiling) {
        y = bird()->getPositionY();
        h.step();
        ASSERT_FLOAT_EQ(bird()->getPositionY() - y, 5) << "a steady climb";
    }
    EXPECT_FALSE(world()->isHolding()) << "past the ceiling the climb stops";
    y = bird()->getPositionY();
    h.step();
    EXPECT_FLOAT_EQ(bird()->getPositionY() - y, 4) << "the finger is still down, the bird slows";
    h.touchUp({100, 300});
    // Falling 50 below the ceiling leaves about ten frames of climb at 5 each, so the new touch is
    // not cut off at once.
    ASSERT_TRUE(h.stepUntil([this, ceiling] { return bird()->getPositionY() < ceiling - 50; }, 120));
    y = bird()->getPositionY();
    h.touchDown({100, 300});
    EXPECT_TRUE(world()->isHolding()) << "a new touch climbs again";
    EXPECT_FLOAT_EQ(bird()->getPositionY() - y, 5);
    EXPECT_EQ(game->getGameState(), MiniGameBirdFlyScene::kPlaying);
}

// Plays a fresh round for each kind and puts one obstacle on the bird, so that a single frame
// gives the hit. The limit counts frames: 180 is three seconds at 60 a second, and the thunder
// cloud changes no time but ends the flight.
TEST_F(BirdTest, EachObstacleDoesItsOwnThingWhenTheBirdMeetsIt) {
    struct Case {
        int kind;
        int limitChange;
        const char* picture;  // the label, or the struck bird
        const char* sound;
        float ySpeed;         // after the frame of the hit; 0: not set by the hit
        bool stays;
    };
    const Case cases[] = {
        {BirdFlyElement::kHeart, 180, "add3.png", "WhackBoo_time.mp3", 0, false},
        {BirdFlyElement::kWhiteBalloon, 60, "add1.png", "WhackBoo_normal.mp3", 18, false},
        {BirdFlyElement::kBlackBalloon, -180, "reduce3.png", "WhackBoo_baohu.mp3", 18, false},
        {BirdFlyElement::kThunderCloud, 0, "n4.png", "WhackBoo_boom.mp3", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MiniGameBirdFlyScene* game = started();
        ASSERT_NE(game, nullptr);
        // Read before the hit, as the check is on the difference and not on the round's starting
        // limit.
        const int limit = game->getFrameLimit();
        // Held, so it can be asked about after the hit has removed it.
        engine::RefPtr<BirdFlyElement> element = world()->addObstacle(c.kind, bird()->getPositionX());
        ASSERT_NE(element.get(), nullptr);
        // The obstacle was only given an x; its height is set to the bird's so that they meet in
        // the next frame.
        element->setPositionY(bird()->getPositionY());
        h.step();
        EXPECT_EQ(game->getFrameLimit(), limit + c.limitChange);
        EXPECT_EQ(effects(c.sound), 1u);
        EXPECT_TRUE(h.findSpriteByFile(std::string("MiniGames/BirdFly/") + c.picture));
        if (c.ySpeed > 0) {
            EXPECT_FLOAT_EQ(bird()->getYSpeed(), c.ySpeed);
        }
        // Hearts and balloons leave the world when struck, while the cloud stays in it. The
        // reference held above keeps the element alive for this question.
        EXPECT_EQ(element->getParent() != nullptr, c.stays);
        if (c.kind == BirdFlyElement::kThunderCloud) {
            EXPECT_FLOAT_EQ(bird()->getXSpeed(), 0) << "struck: it drops straight down";
            EXPECT_FALSE(world()->isTouchOn());
            EXPECT_TRUE(h.findSpriteByFile("MiniGames/BirdFly/dian1.png"));
            h.touchDown({100, 300});
            EXPECT_FALSE(world()->isHolding()) << "the controls are dead";
            h.touchUp({100, 300});
            const int frames = game->getFrameCount();
            // No finger can lift the bird now, so the fall alone must bring the overlay, within
            // 300 frames.
            ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == MiniGameBirdFlyScene::kOverlayShown; }, 300));
            EXPECT_GT(game->getFrameCount(), frames) << "the clock ran on while it fell";
            EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
        }
        while (depth() > 1) h.popScene();
        // Runs a frame on the bottom scene, so the next case starts from there and not on top of
        // the dropped round.
        h.step();
    }
}

TEST_F(BirdTest, ABlackBalloonThatEatsTheClockKillsTheControlsAtOnce) {
    MiniGameBirdFlyScene* game = started();
    ASSERT_NE(game, nullptr);
    // With 100 frames left, the balloon's 180 puts the limit 80 below the count at this moment, so
    // the clock is spent by the hit itself.
    game->setFrameLimit(game->getFrameCount() + 100);
    BirdFlyElement* element = world()->addObstacle(BirdFlyElement::kBlackBalloon, bird()->getPositionX());
    ASSERT_NE(element, nullptr);
    element->setPositionY(bird()->getPositionY());
    h.step();
    EXPECT_LE(game->getFrameLimit(), game->getFrameCount());
    // The hit moves the limit during one frame; this second frame gives the clock check the chance
    // to see it.
    h.step();
    EXPECT_FALSE(world()->isTouchOn());
    h.touchDown({100, 300});
    EXPECT_FALSE(world()->isHolding());
    ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == MiniGameBirdFlyScene::kOverlayShown; }, 300));
}

TEST_F(BirdTest, ARangeThatAPictureTurnsRoundGivesItsLowerEndWithoutLooping) {
    engine::Random::instance().script({5, 77});  // one draw each, as every range
    // The turned-round range still uses up the 5. Were it to skip its draw, the next call would
    // get 5 instead of 77 and every later scripted value would shift.
    EXPECT_EQ(BirdFlyGameLayer::drawInRange(500, 400, "heart"), 500);
    EXPECT_EQ(h.logCount("the heart range 500 to 400 is turned round; 500 is used"), 1u);
    // Both ends count, so the span is 704 - 336 + 1 = 369 and the result is 336 + 77 = 413.
    EXPECT_EQ(BirdFlyGameLayer::drawInRange(336, 704, "heart"), 336 + 77 % 369);
    EXPECT_EQ(h.logCount("turned round"), 1u);
}

TEST_F(BirdTest, ASeededRoundFromTheHubKeptInTheAirEndsOnTheGroundWithItsBestAndCoins) {
    engine::Random::instance().seed(31);
    MiniGameBirdFlyScene* game = started();
    ASSERT_NE(game, nullptr);
    bool holding = false;
    // Steers by two heights: press below 420, release above 560, and leave the finger alone
    // between them. Touches run their own frame, so only the last branch steps. The guard ends the
    // loop if the round never does.
    for (int guard = 0; guard < 6000 && game->getGameState() == MiniGameBirdFlyScene::kPlaying; ++guard) {
        const float y = bird()->getPositionY();
        if (!holding && y < 420) {
            h.touchDown({320, 300});
            holding = true;
        } else if (holding && y > 560) {
            h.touchUp({320, 300});
            holding = false;
        } else {
            h.step();
        }
    }
    // A finger left down would still be pressing when the result screens are tapped.
    if (holding) h.touchUp({320, 300});
    ASSERT_TRUE(h.stepUntil([this] { return h.findFirst<MiniGameGameOver>() != nullptr; }, 600));
    const int score = game->getScore();
    EXPECT_GT(game->getFrameCount(), 600) << "kept in the air";
    EXPECT_GT(score, 500);
    h.stepSeconds(0.5f);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/ok1.png"));
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), score);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kBird, score));
    // Reads the stored values again, so the check is on what was saved and not only on what memory
    // holds.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_SIX_HIGHSCORE"), score);
}

} // namespace
