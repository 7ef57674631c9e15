// The sorting game against the Java stand-ins: a round from the hub to the result with its best
// score, the swipe rules (what counts, what scores, what only blinks), the stack's refill, the
// third and fourth boxes, the pictures of new items and the clock's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/games/sorting/MiniGameSortingScene.h"
#include "tests/minigames/support/HubRound.h"

namespace {

using engine::Vec2;

// The same id opens the game from the hub, goes into globle_GameId and selects the coin rule, so
// the tests agree on one game.
constexpr int kSorting = MiniGameSortingScene::kGameId;
constexpr int kFrameLimit = 2700;  // the 45 s clock in frames of 1/60 s

std::string common(const char* file) { return std::string("MiniGames/UICommon/") + file; }

class SortingTest : public minigametest::HubRoundTest {
protected:
    // Looks the scene up afresh on each call and gives null while no sorting scene is found, which
    // is why the tests check the pointer before using it.
    MiniGameSortingScene* sorting() const { return h.findFirst<MiniGameSortingScene>(); }

    // A round of the game over a hub, its count-down played out: the first frame of play.
    MiniGameSortingScene* startRound(uint64_t seed) {
        // Seeding comes before the scene is created because the boxes and the first items are
        // drawn during creation; the same seed then gives the same round.
        engine::Random::instance().seed(seed);
        openHub();
        globle_GameId = kSorting;
        h.pushScene(MiniGameTable::createScene(kSorting));
        h.step();
        // The state is -1 under the count-down and 0 in play; 300 frames allow it five seconds. A
        // failed wait is recorded with EXPECT, since ASSERT can't be used in a function that
        // returns a value, so the callers test the result for null.
        EXPECT_TRUE(h.stepUntil([this] { return sorting() && sorting()->getGameState() == 0; }, 300));
        return sorting();
    }

    // The side (+1 right, -1 left) whose box takes the bottom item.
    int matchingSide() const {
        MiniGameSortingScene* game = sorting();
        const int id = game->getStack().at(0)->getNameId();
        // Boxes 0 and 3 stand on the left, and a picture that matches neither is taken to belong
        // on the right. The stack must hold at least one item.
        if (id == game->getActorId(0) || (game->getBoxCount() > 2 && id == game->getActorId(3))) return -1;
        return +1;
    }

    // One touch at (x, 300) moved `dx` along x, then lifted: three frames, the move's frame
    // starts the sort or the blink, so one of its 15 frames has run when this returns.
    void swipe(float dx, float x = 300) {
        // The default start of x 300 lies left of the 384 limit, so a caller that passes just dx
        // gets a swipe judged by its length and direction.
        h.touchDown({x, 300});
        h.touchMove({x + dx, 300});
        h.touchUp({x + dx, 300});
    }

    // A correct swipe and the rest of its 15 frames.
    void sortOne() {
        swipe(100.0f * static_cast<float>(matchingSide()));
        // The swipe has already run one frame of the move, so 14 more make 15, the frame on which
        // the score is counted. Stopping earlier would leave the game busy and the next swipe
        // would be refused.
        h.step(MiniGameSortingScene::kAnimFrames - 1);
    }

    void tapPicture(const char* file) {
        engine::Sprite* picture = h.findSpriteByFile(common(file));
        // A failed ASSERT here leaves this helper but not the test that called it, so callers
        // still check for the screen they expect next.
        ASSERT_NE(picture, nullptr) << file << " is on screen";
        h.tapNode(picture);
    }
};

TEST_F(SortingTest, ARoundPlayedFromTheHubScoresItsSortsAndStoresTheBest) {
    engine::Random::instance().seed(8);
    ASSERT_TRUE(startFromHub(kSorting));
    MiniGameSortingScene* game = sorting();
    ASSERT_NE(game, nullptr) << "the game took the pre-game screen's place";
    EXPECT_EQ(game->getGameState(), -1) << "the count-down is up";
    swipe(100.0f * static_cast<float>(matchingSide()));
    EXPECT_FALSE(game->getIsBusy()) << "the count-down's modal layer takes the swipe";
    ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == 0; }, 300));

    // Fourteen sorts pass both box thresholds, 6 and 12, and give a score whose coin value has a
    // fraction to cut: 14 x 50 / 90 = 7.78.
    for (int i = 0; i < 14; ++i) sortOne();
    swipe(-100.0f * static_cast<float>(matchingSide()));  // a wrong one: only blinks
    h.step(MiniGameSortingScene::kAnimFrames);
    EXPECT_EQ(game->getScore(), 14);
    EXPECT_EQ(game->getBoxCount(), 4) << "the third box at 6, the fourth at 12";

    // The sorts and the wrong swipe have used 14 x 17 + 18 = 256 frames of the clock, so a whole
    // round's length is more than enough to reach its end.
    ASSERT_TRUE(h.stepUntil([this] { return h.findFirst<MiniGameGameOver>() != nullptr; }, 2700));
    EXPECT_EQ(game->getFrameCount(), kFrameLimit);
    tapPicture("ok1.png");
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 14);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kSorting, 14));
    EXPECT_EQ(result->getCoins(), 7) << "14 x 50 / 90, cut";
    EXPECT_EQ(result->getBest(), 14);
    // Reloading before the read makes the check look at what was stored, not at a value still held
    // in memory.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_THREE_HIGHSCORE"), 14);
    h.step(40);
    tapPicture("quit1.png");
    h.step();
    // The two scenes left are the opener and the hub; the round's own scenes are gone from the
    // stack.
    EXPECT_EQ(depth(), 2u) << "back on a new hub";
}

TEST_F(SortingTest, ASwipeCountsPastSixtyFourUnitsFromLeftOfThreeEightyFour) {
    struct Case {
        const char* what;
        float startX;
        float dx;
        bool counts;
    };
    // The rows sit on both sides of each limit: 64 and 65 for the length, 383 and 384 for the
    // start. The last row moves 200 units, so its start alone can be what refuses it.
    const Case cases[] = {
        {"64 units is too short", 300, 64, false},
        {"65 units counts", 300, 65, true},
        {"to the left as well", 300, -65, true},
        {"from x 383", 383, 100, true},
        {"from x 384, however long", 384, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameSortingScene* game = startRound(1);
        ASSERT_NE(game, nullptr);
        swipe(c.dx, c.startX);
        EXPECT_EQ(game->getIsBusy(), c.counts);
        // The rows don't look at which side the bottom item belongs to, so an accepted swipe may
        // be right or wrong. Either way it plays one of these four sounds, and the sum shows
        // whether it was taken.
        EXPECT_EQ(effects("slWrong.mp3") + effects("slRight1.mp3") + effects("slRight2.mp3") + effects("slRight3.mp3"),
                  c.counts ? 1u : 0u);
        while (depth() > 1) h.popScene();
        h.step();
        // Sound counts would otherwise carry over: the last row expects 0 but would see the 3
        // sounds of the accepted swipes before it.
        engine::AudioEngine::getInstance()->clearCalls();
    }
}

TEST_F(SortingTest, TheMatchingBoxScoresAndRefillsTheStackTheOtherOnlyBlinks) {
    MiniGameSortingScene* game = startRound(3);
    ASSERT_NE(game, nullptr);
    // This height is the spacing of the stack: at rest, item i stands at y 192 + i x height, as
    // the end of the test checks.
    const float itemHeight = game->getStack().at(0)->getPicture()->getContentSize().height;

    // Wrong side: the item blinks for 15 frames and stays; nothing is taken off.
    SortActor* bottom = game->getStack().at(0);
    swipe(-100.0f * static_cast<float>(matchingSide()));
    EXPECT_EQ(effects("slWrong.mp3"), 1u);
    // One frame ran inside the swipe, so 13 more bring the blink to its 14th frame, and the single
    // step after the check ends it.
    h.step(MiniGameSortingScene::kAnimFrames - 2);
    EXPECT_TRUE(game->getIsBusy()) << "still blinking on its 14th frame";
    h.step();
    EXPECT_FALSE(game->getIsBusy());
    EXPECT_EQ(game->getStack().at(0), bottom);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_TRUE(bottom->getPicture()->isVisible()) << "visible again after the blink";

    // Right side: the bottom item flies into the box, the rest move down, a new one tops it up.
    const int side = matchingSide();
    // No sort has been counted yet, so just the two low boxes are open: 0 on the left and 1 on the
    // right.
    const int box = side < 0 ? 0 : 1;
    // These references keep the item and its picture alive after the game lets go of them, because
    // the parent, position and scale are read once the move is over.
    engine::RefPtr<SortActor> sorted(bottom);
    engine::RefPtr<engine::Sprite> flown(bottom->getPicture());
    SortActor* second = game->getStack().at(1);
    swipe(100.0f * static_cast<float>(side));
    EXPECT_EQ(effects("slRight1.mp3") + effects("slRight2.mp3") + effects("slRight3.mp3"), 1u);
    EXPECT_EQ(game->getStack().size(), 5u) << "the new item is added as the move starts";
    h.step(MiniGameSortingScene::kAnimFrames - 2);
    EXPECT_EQ(game->getScore(), 0) << "counted on the 15th frame";
    h.step();
    EXPECT_EQ(game->getScore(), 1);
    // ASSERT, because the lines below index the stack up to 3. The fifth item was there just for
    // the length of the move.
    ASSERT_EQ(game->getStack().size(), 4u);
    EXPECT_EQ(game->getStack().at(0), second);
    EXPECT_EQ(sorted->getParent(), nullptr) << "the sorted item left the play layer";
    EXPECT_LT(flown->getPosition().distance(game->getBoxPosition(box)), 20) << "it flew to its box";
    EXPECT_NEAR(flown->getScale(), 0.1f, 0.07f);
    h.step(2);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vec2 at = game->getStack().at(i)->getPicture()->getPosition();
        EXPECT_FLOAT_EQ(at.x, 320);
        EXPECT_FLOAT_EQ(at.y, 192 + static_cast<float>(i) * itemHeight);
    }
}

TEST_F(SortingTest, OneSwipeATouchAndNoneWhileAMoveRuns) {
    MiniGameSortingScene* game = startRound(4);
    ASSERT_NE(game, nullptr);
    const int side = matchingSide();
    h.touchDown({300, 300});
    h.touchMove({300 + 100.0f * static_cast<float>(side), 300});
    // The finger stays down while the whole move plays out, so what refuses the next moves is that
    // this touch has already swiped, not a running move.
    h.step(MiniGameSortingScene::kAnimFrames);
    EXPECT_EQ(game->getScore(), 1);
    h.touchMove({300 + 200.0f * static_cast<float>(side), 300});
    h.touchMove({300 - 200.0f * static_cast<float>(side), 300});
    h.step();
    EXPECT_FALSE(game->getIsBusy()) << "the same touch swipes only once";
    h.touchUp({300, 300});

    swipe(100.0f * static_cast<float>(matchingSide()));
    h.step();
    // The old bottom item is still first in the stack here, so this swipe would be a correct one
    // if it were taken.
    swipe(100.0f * static_cast<float>(matchingSide()));  // during the move
    // These 25 frames would be enough for another 15-frame move, so a score of 2 shows that the
    // second swipe was dropped and not merely delayed.
    h.step(MiniGameSortingScene::kAnimFrames + 10);
    EXPECT_EQ(game->getScore(), 2) << "a swipe during a move is not taken";
    EXPECT_FALSE(game->getIsBusy());
}

TEST_F(SortingTest, TheSixthSortShowsTheThirdBoxAndNewItemsCanTakeItsPicture) {
    MiniGameSortingScene* game = startRound(6);
    ASSERT_NE(game, nullptr);
    // Both boxes are children of the play layer from the start and merely hidden, so they can be
    // fetched by tag before they open.
    engine::Node* third = game->getPlayLayer()->getChildByTag(MiniGameSortingScene::kBoxTag + 2);
    engine::Node* fourth = game->getPlayLayer()->getChildByTag(MiniGameSortingScene::kBoxTag + 3);
    ASSERT_TRUE(third && fourth);
    for (int i = 0; i < 5; ++i) sortOne();
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(game->getBoxCount(), 2);
    std::vector<int> before;
    for (size_t i = 0; i < 4; ++i) before.push_back(game->getStack().at(i)->getNameId());
    for (int id : before) EXPECT_TRUE(id == game->getActorId(0) || id == game->getActorId(1));
    sortOne();
    EXPECT_TRUE(third->isVisible());
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_EQ(game->getBoxCount(), 3);
    // A sort moves item i + 1 down to place i. The new box leaves the waiting items' pictures as
    // they were, and it can show up only in items added later.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(game->getStack().at(i)->getNameId(), before[i + 1]) << "kept";

    bool thirdPictureSeen = false;
    for (int i = 0; i < 6; ++i) {
        sortOne();
        // Looks at the whole stack after each sort, so that an item with the third picture isn't
        // missed if it comes and goes between checks.
        for (size_t j = 0; j < 4; ++j) thirdPictureSeen |= game->getStack().at(j)->getNameId() == game->getActorId(2);
    }
    EXPECT_TRUE(thirdPictureSeen);
    EXPECT_TRUE(fourth->isVisible()) << "the 12th sort";
    EXPECT_EQ(game->getBoxCount(), 4);
    EXPECT_EQ(game->getScore(), 12);
}

TEST_F(SortingTest, TheBoxesTakeFourPicturesAndNoFourNewItemsInARowShareOne) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        MiniGameSortingScene* game = startRound(seed);
        ASSERT_NE(game, nullptr);
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) EXPECT_NE(game->getActorId(a), game->getActorId(b));
        // Adding items directly, without swipes, makes a stack long enough for the rule on runs to
        // be tested many times.
        for (int i = 0; i < 200; ++i) game->SortInitOneActor(4);
        int run = 0;
        int last = 0;
        for (size_t i = 0; i < game->getStack().size(); ++i) {
            const int id = game->getStack().at(i)->getNameId();
            // Counts how many equal pictures stand in a row: 2, 2, 2, 1 gives 1, 2, 3, 1. Starting
            // last at 0 works because the picture ids begin at 1.
            run = id == last ? run + 1 : 1;
            last = id;
            EXPECT_LE(run, 3) << "at item " << i;
        }
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(SortingTest, ARandomSourceThatRepeatsItselfStillGivesFourBoxesAndEndsTheRun) {
    // Every draw 0: every box draws picture 1 and every item the right low box's picture.
    for (int i = 0; i < 5000; ++i) engine::Random::instance().script({0});
    // Creating the scene is enough to draw the boxes and the first four items, so no hub or
    // count-down is needed. The reference owns the scene, which is not on the director's stack.
    engine::RefPtr<MiniGameSortingScene> game = MiniGameSortingScene::create();
    engine::Random::instance().seed(1);  // drops what is left of the script
    ASSERT_TRUE(game);
    // With equal draws, the boxes still get 1, 2, 3 and 4, so a picture that is already in use has
    // to be passed over without waiting for a different draw.
    EXPECT_EQ(game->getActorId(0), 1);
    EXPECT_EQ(game->getActorId(1), 2);
    EXPECT_EQ(game->getActorId(2), 3);
    EXPECT_EQ(game->getActorId(3), 4);
    std::vector<int> ids;
    for (size_t i = 0; i < game->getStack().size(); ++i) ids.push_back(game->getStack().at(i)->getNameId());
    EXPECT_EQ(ids, (std::vector<int>{2, 2, 2, 1})) << "the fourth in a row takes the other low box's picture";
}

TEST_F(SortingTest, TheClockEndsTheRoundAtFortyFiveSecondsAndAnUnfinishedSortIsNotCounted) {
    MiniGameSortingScene* game = startRound(9);
    ASSERT_NE(game, nullptr);
    // Stops at frame 2690. The swipe takes it to 2693 and the seven steps to 2700, when the move
    // has run 8 of its 15 frames.
    h.step(kFrameLimit - 10 - game->getFrameCount());
    EXPECT_EQ(game->getGameState(), 0);
    swipe(100.0f * static_cast<float>(matchingSide()));
    h.step(7);
    EXPECT_EQ(game->getFrameCount(), kFrameLimit);
    EXPECT_EQ(game->getGameState(), 1);
    EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    EXPECT_FALSE(game->getIsBusy()) << "the move stops being counted";
    // Thirty frames are far more than the 7 the move still lacked, so a sort that was still
    // running would have reached the score by now.
    h.step(30);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getFrameCount(), kFrameLimit) << "the clock stopped";
}

} // namespace
