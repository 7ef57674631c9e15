// The ladder climb on screen, against the Java stand-ins: the stair in units of k, the first
// press that moves only the climber, the slide of the world and the new clouds, the bomb after
// five single steps and the two-step over it, the chances of a bomb after the last one, the
// decorations' offsets, the 2700-frame clock, and a seeded round from the hub to the result.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/games/jumpladder/MiniGameJumpLadderScene.h"
#include "tests/minigames/support/HubRound.h"

namespace {

using engine::Vec2;
constexpr int kLadder = MiniGameJumpLadderScene::kGameId;
// A value queued behind the draws a new cloud should take. If the next random() returns it, the
// cloud took exactly that many.
constexpr uint32_t kMarker = 515151;

// Fixture for the ladder rounds. Tests that need a running game go through playing(); those that
// look at the waiting state or at the whole path start from the hub themselves.
class LadderTest : public minigametest::HubRoundTest {
protected:
    MiniGameJumpLadderScene* ladder() const { return h.findFirst<MiniGameJumpLadderScene>(); }

    // [opener, hub, ladder] with the count-down played out.
    MiniGameJumpLadderScene* playing() {
        openHub();
        globle_GameId = kLadder;
        h.pushScene(MiniGameTable::createScene(kLadder));
        h.step();
        MiniGameJumpLadderScene* game = ladder();
        if (!game) return nullptr;
        // Presses count only once the round is running, so the count-down is played out first. A
        // null result means that the scene did not open or did not start within 300 frames;
        // callers assert on it before going on.
        if (!h.stepUntil([game] { return game->getRunState() == MiniGameJumpLadderScene::kRunning; }, 300)) return nullptr;
        return game;
    }

    // Taps a step button and lets the jump land (0.2 s after the press).
    void jump(MiniGameJumpLadderScene* game, int steps) {
        // Any value other than 1 presses the two-step button. The 12 frames after it are the 0.2 s
        // of the jump at 60 frames a second, so score, clouds and buttons are settled on return.
        h.tapNode(steps == 1 ? game->getOneStepButton() : game->getTwoStepButton());
        h.step(12);
    }
};

TEST_F(LadderTest, TheStairStandsInStepsOfSixtyTwoByFortyFourK) {
    ASSERT_TRUE(startFromHub(kLadder));
    MiniGameJumpLadderScene* game = ladder();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getRunState(), MiniGameJumpLadderScene::kWaiting);
    EXPECT_EQ(game->stairStep(), Vec2(124, 88)) << "k = 2";
    ASSERT_EQ(game->getClouds().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        LadderProp* cloud = game->getClouds().at(i);
        const float width = cloud->getCloud()->getContentSize().width;
        // The clouds go up in a straight line from the first one's place, 288 high: cloud 5 stands
        // at 288 + 5 * 88 = 728. The width enters because the first x is 0.6 of the cloud picture.
        EXPECT_NEAR(cloud->getPositionX(), width * 0.6f + 124 * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(cloud->getPositionY(), 288 + 88 * static_cast<float>(i), 1e-3);
        EXPECT_EQ(cloud->getOpacity(), 0) << "the visible cloud is its child";
        const int item = cloud->getItemNumber();
        // The opening stair is fixed at both ends: a bare cloud to stand on and a bomb as the
        // sixth. Just the items on the four between them are left to chance.
        if (i == 0) EXPECT_EQ(item, LadderProp::kBare);
        else if (i == 5) EXPECT_EQ(item, LadderProp::kBomb);
        else EXPECT_TRUE(item >= 1 && item <= 10) << item;
    }
    EXPECT_EQ(game->getClimber()->getPosition(), game->getClouds().at(0)->getPosition());
    ASSERT_EQ(game->getDecorations().size(), 2u);
    EXPECT_EQ(game->getDecorations().at(0)->getPosition(), Vec2(246, 684));
    EXPECT_EQ(game->getDecorations().at(1)->getPosition(), Vec2(524, 792));
    EXPECT_EQ(game->getOneStepButton()->getParent()->getPosition(), Vec2(320, 144));
    EXPECT_LT(game->getOneStepButton()->getPositionX(), game->getTwoStepButton()->getPositionX());
    EXPECT_EQ(game->getButtonLayer()->getLocalZOrder(), 3);
    EXPECT_EQ(game->getMiddleLayer()->getLocalZOrder(), -1);
    EXPECT_TRUE(game->isFirstJump());
}

TEST_F(LadderTest, TheFirstPressMovesOnlyTheClimberAndLaterOnesSlideTheWorldAndAddClouds) {
    MiniGameJumpLadderScene* game = playing();
    ASSERT_NE(game, nullptr);
    // Positions before the first press, which the checks below use to tell what moved from what
    // stood still.
    const Vec2 climberAt = game->getClimber()->getPosition();
    std::vector<Vec2> before;
    for (LadderProp* cloud : game->getClouds()) before.push_back(cloud->getPosition());
    const size_t sounds = effects("touchWrong.mp3");

    jump(game, 1);
    EXPECT_EQ(game->getClimber()->getPosition(), climberAt + Vec2(124, 88)) << "onto cloud 1";
    EXPECT_EQ(game->getClouds().size(), 6u) << "no cloud added";
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(game->getClouds().at(i)->getPosition(), before[i]);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(effects("touchWrong.mp3"), sounds + 1);

    // From the second press on, this is the climber's fixed place on screen, and the stair moves
    // under it instead.
    const Vec2 climberScreen = game->getClimber()->getPosition();
    // The last cloud before the press. It stays in the list and slides with the others, so its
    // position after the jump shows where the two new clouds must stand.
    LadderProp* top = game->getClouds().back();
    jump(game, 2);
    EXPECT_EQ(game->getClimber()->getPosition(), climberScreen) << "the climber hops in place";
    EXPECT_EQ(game->getScore(), 3);
    // Two clouds added one step above each other, then all slid down by two steps; clouds 0 and
    // 1 left the screen on the left and were removed at the landing, one per step climbed.
    EXPECT_EQ(game->getClouds().size(), 6u);
    // The front is the old cloud 2, slid by two steps of (124, 88), which is (248, 176).
    EXPECT_EQ(game->getClouds().front()->getPosition(), before[2] - Vec2(248, 176));
    EXPECT_EQ(game->getClouds().back()->getPosition(), top->getPosition() + Vec2(248, 176));
    // The index counts within the clouds still in the list: the climber went from cloud 1 to cloud
    // 3, and the removal of the two lowest turns 3 into 1. An index kept across a jump is
    // therefore out of date.
    EXPECT_EQ(game->getClimberCloud(), 1) << "cloud 3 of the first six, two removed below it";
    EXPECT_EQ(game->getDecorations().at(0)->getPosition(), Vec2(246, 684) - Vec2(248, 176));
}

TEST_F(LadderTest, FiveSingleStepsBlowUpOnTheBombAndTheRoundEndsEighteenFramesLater) {
    MiniGameJumpLadderScene* game = playing();
    ASSERT_NE(game, nullptr);
    // Held by a RefPtr, as the checks after the blast still use it and the index of the cloud
    // changes as lower ones are removed.
    engine::RefPtr<LadderProp> bomb = game->getClouds().at(5);
    for (int i = 0; i < 4; ++i) jump(game, 1);
    EXPECT_EQ(game->getScore(), 4);
    h.tapNode(game->getOneStepButton());
    ASSERT_TRUE(h.stepUntil([game] { return game->isBlownUp(); }, 20));
    EXPECT_EQ(game->getClouds().at(static_cast<size_t>(game->getClimberCloud())), bomb.get());
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_EQ(game->getScore(), 4) << "the bomb scores nothing";
    EXPECT_EQ(effects("WhackBoo_boom.mp3"), 1u);
    EXPECT_TRUE(h.findSpriteByFile("MiniGames/JumpLadder/baozha_1.png"));
    EXPECT_TRUE(game->getOneStepButton()->isEnabled()) << "the buttons come back";
    h.tapNode(game->getOneStepButton());
    // The five presses before made one sound each. The count staying at 5 shows that the sixth was
    // turned down although the button looks enabled.
    EXPECT_EQ(effects("touchWrong.mp3"), 5u) << "but every press is refused";
    // The tap above may have used up some frames of the blast, so the wait is worked out from the
    // game's own counter to stop at frame 17, one before the end.
    h.step(17 - game->getBlastFrames());
    EXPECT_EQ(h.findFirst<MiniGameGameOver>(), nullptr);
    h.step();
    EXPECT_EQ(game->getBlastFrames(), 18);
    EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    EXPECT_EQ(game->getRunState(), MiniGameJumpLadderScene::kOver);
}

TEST_F(LadderTest, ATwoStepLandsOnTheBombFromCloudThreeAndPassesOverItFromCloudFour) {
    struct Case {
        std::vector<int> presses;
        bool blownUp;
        int score;
    };
    // Three single steps lead to cloud 3, and two more reach the bomb at 5, which adds nothing, so
    // the score stays 3. Four lead to cloud 4, and the two-step lands on 6 for 4 + 2 = 6.
    for (const Case& c : {Case{{1, 1, 1, 2}, true, 3}, Case{{1, 1, 1, 1, 2}, false, 6}}) {
        SCOPED_TRACE(c.presses.size());
        MiniGameJumpLadderScene* game = playing();
        ASSERT_NE(game, nullptr);
        // Taken at the start, while the bomb is still the sixth cloud, and held so its visibility
        // can be read after the jumps.
        engine::RefPtr<LadderProp> bomb = game->getClouds().at(5);
        for (int steps : c.presses) jump(game, steps);
        h.step();
        EXPECT_EQ(game->isBlownUp(), c.blownUp);
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(bomb->isVisible(), !c.blownUp) << "the passed-over bomb stays";
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(LadderTest, APressDuringAJumpDoesNothing) {
    MiniGameJumpLadderScene* game = playing();
    ASSERT_NE(game, nullptr);
    h.tapNode(game->getOneStepButton());
    EXPECT_FALSE(game->getTwoStepButton()->isEnabled());
    h.tapNode(game->getTwoStepButton());
    // The index moves on at the press, not at the landing. It reads 1 after the one-step; an
    // accepted two-step would have made it 3.
    EXPECT_EQ(game->getClimberCloud(), 1);
    h.step(12);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_TRUE(game->getTwoStepButton()->isEnabled());
}

TEST_F(LadderTest, ABombComesNeverRightAfterOneThenAtTwentyThirtyAndFiftyPercent) {
    // Made without being put on the stage, so no clock or jump runs and no cloud is removed. The
    // count starts at 0 since the opening stair ends with a bomb.
    engine::RefPtr<MiniGameJumpLadderScene> game = MiniGameJumpLadderScene::create();
    // Item clouds draw their picture, their visible cloud and their item: three draws.
    auto addCloud = [&](bool drawsForBomb, uint32_t bombDraw, bool bomb) {
        // The draws are queued in the order the cloud takes them: the bomb test, if there is one,
        // then three for an item cloud. A bomb needs no further draw. One draw too many would eat
        // the marker, and one too few would leave another number in front of it.
        if (drawsForBomb) engine::Random::instance().script({bombDraw});
        if (!bomb) engine::Random::instance().script({0, 0, 0});
        engine::Random::instance().script({kMarker});
        game->addPropActor();
        EXPECT_EQ(game->random(), static_cast<int>(kMarker)) << "draws of the cloud";
        EXPECT_EQ(game->getClouds().back()->isBomb(), bomb);
    };
    struct Row {
        int since;      // clouds since the last bomb before the new one
        uint32_t draw;  // random() % 100 of the bomb test
        bool bomb;
    };
    // One continuous run, each row building on the clouds before it, so rows cannot be moved. With
    // 0 or 1 clouds since the last bomb there is no draw at all. After that a draw below the limit
    // makes a bomb: at 2 clouds 19 does and 20 does not, at 3 clouds 29 does and 30 does not, and
    // by 6 and 7 the limit is 50. A bomb sets the count back to 0.
    const Row rows[] = {{0, 0, false}, {1, 0, false}, {2, 20, false}, {3, 30, false}, {4, 30, false},
                        {5, 30, false}, {6, 50, false}, {7, 49, true}, {0, 0, false}, {1, 0, false},
                        {2, 19, true}, {0, 0, false}, {1, 0, false}, {2, 99, false}, {3, 29, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.since);
        ASSERT_EQ(game->getCloudsSinceBomb(), row.since);
        addCloud(row.since >= 2, row.draw, row.bomb);
    }
    const std::vector<LadderProp*> clouds(game->getClouds().begin(), game->getClouds().end());
    // Each cloud, bomb or not, stands exactly one step above the one before it, from the opening
    // stair through all those added.
    for (size_t i = 1; i < clouds.size(); ++i)
        EXPECT_EQ(clouds[i]->getPosition(), clouds[i - 1]->getPosition() + Vec2(124, 88)) << i;
}

TEST_F(LadderTest, TheDecorationOffsetsWrapAsThirtyTwoBitProductsWithoutOverflow) {
    struct Row {
        int r, jx, jy;
    };
    // The x column equals r * 5 kept to 32 bits, then the remainder by 10: 858993459 * 5 =
    // 4294967295 wraps to -1 and gives -1. The y column fits r * 10 and a remainder by 4 in the
    // same way: that product wraps to -2. Negative offsets come from the wrap, as a C++ remainder
    // takes the sign of the number divided.
    const Row rows[] = {{0, 0, 0},           {1, 5, 2},         {429496730, -6, 0},
                        {858993459, -1, -2}, {1288490189, -7, 2}, {2147483647, 3, -2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        EXPECT_EQ(MiniGameJumpLadderScene::decorationJitterX(row.r), row.jx);
        EXPECT_EQ(MiniGameJumpLadderScene::decorationJitterY(row.r), row.jy);
    }
    // The only offsets allowed for any draw; the loop tries 2000 seeded ones against both lists.
    const std::vector<int> xs = {-7, -6, -2, -1, 0, 3, 4, 5, 8, 9}, ys = {-2, 0, 2};
    engine::Random::instance().seed(7);
    for (int i = 0; i < 2000; ++i) {
        const int r = static_cast<int>(engine::random_lrand48());
        EXPECT_NE(std::find(xs.begin(), xs.end(), MiniGameJumpLadderScene::decorationJitterX(r)), xs.end()) << r;
        EXPECT_NE(std::find(ys.begin(), ys.end(), MiniGameJumpLadderScene::decorationJitterY(r)), ys.end()) << r;
    }
}

TEST_F(LadderTest, WithoutABombTheRoundLastsExactly2700Frames) {
    MiniGameJumpLadderScene* game = playing();
    ASSERT_NE(game, nullptr);
    // Starts from the frames already played since the count-down, so the wait stops exactly one
    // frame before the end.
    h.step(2699 - game->getFramesPlayed());
    EXPECT_EQ(h.findFirst<MiniGameGameOver>(), nullptr);
    h.step();
    EXPECT_EQ(game->getFramesPlayed(), 2700);
    EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    // The counter must stand still once the round is over, or the clock could end it again.
    h.step(3);
    EXPECT_EQ(game->getFramesPlayed(), 2700);
}

TEST_F(LadderTest, ASeededRoundFromTheHubClimbsPastEveryBombAndEarnsTheFullCoins) {
    // Seeded before the hub opens, so the opening items and every later bomb are the same on each
    // run.
    engine::Random::instance().seed(99);
    ASSERT_TRUE(startFromHub(kLadder));
    MiniGameJumpLadderScene* game = ladder();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(h.stepUntil([game] { return game->getRunState() == MiniGameJumpLadderScene::kRunning; }, 300));
    int bombsPassed = 0;
    while (game->getRunState() == MiniGameJumpLadderScene::kRunning) {
        // Read again on each pass, because landings remove clouds at the bottom and shift the
        // index.
        const size_t next = static_cast<size_t>(game->getClimberCloud()) + 1;
        LadderProp* cloud = game->getClouds().at(next);
        ASSERT_NE(cloud, nullptr);
        const bool overABomb = cloud->isBomb();
        if (overABomb) {
            // Passing over a bomb with a two-step works only if the cloud behind it is no bomb.
            // The rule that none follows directly after another keeps this true.
            ASSERT_FALSE(game->getClouds().at(next + 1)->isBomb()) << "the cloud after a bomb is safe";
            ++bombsPassed;
        }
        // No press lands on a bomb, so the loop can end only when the clock runs out.
        jump(game, overABomb ? 2 : 1);
    }
    EXPECT_FALSE(game->isBlownUp());
    EXPECT_GT(bombsPassed, 3);
    const int score = game->getScore();
    EXPECT_GT(score, 120);
    // Gives the game-over panel time to grow in before its ok button is tapped.
    h.stepSeconds(0.5f);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/ok1.png"));
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), score);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kLadder, score));
    EXPECT_EQ(result->getCoins(), 50);
    // As the value is read after a reload, it has to have reached the store and not just memory.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_JUMPLADDER_HIGHSCORE"), score);
}

} // namespace
