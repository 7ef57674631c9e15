// The whack game on screen, against the Java stand-ins: the hole grid under the count-down,
// the clock of 2641 frames, the hits of each kind (the bomb and clock rules, the shield, taps
// while a target moves), a spawn step that finds too few free holes, and one seeded round
// played from the hub to the result with its best score and coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/games/whackboo/MiniGameWhackBooLayer.h"
#include "tests/minigames/support/HubRound.h"

namespace {

using engine::Vec2;
constexpr int kWhack = MiniGameWhackBooLayer::kGameId;

std::string whackPicture(const char* file) { return std::string("MiniGames/WhackBoo/") + file; }

class WhackRoundTest : public minigametest::HubRoundTest {
protected:
    // Searches the running scenes on each call, so it gives null before the game is pushed and
    // after it is popped.
    MiniGameWhackBooLayer* whack() const { return h.findFirst<MiniGameWhackBooLayer>(); }

    // [opener, hub, whack] and the count-down played out.
    MiniGameWhackBooLayer* playing() {
        // Goes to the game directly, without the hub's own way in, so the game id is set here by
        // hand. No seed is set, so tests that use this must not rely on which targets the game
        // itself spawns.
        openHub();
        globle_GameId = kWhack;
        h.pushScene(MiniGameTable::createScene(kWhack));
        h.step();
        MiniGameWhackBooLayer* game = whack();
        if (!game) return nullptr;
        // Waits up to 300 frames for the running state and gives null if it doesn't come, so
        // callers need just one null check.
        if (!h.stepUntil([game] { return game->getRunState() == MiniGameWhackBooLayer::kRunning; }, 300)) return nullptr;
        return game;
    }

    // A free hidden item popped out with `kind`, up and hittable.
    MiniGameWhackItem* popUp(MiniGameWhackBooLayer* game, whackType kind) {
        for (MiniGameWhackItem* item : game->getItems()) {
            // An item has to be both free and hidden: one that is taken belongs to a target
            // already placed by the game.
            if (item->isTaken() || item->getState() != MiniGameWhackItem::kHidden) continue;
            // Marked as taken before any frame runs, or the game's own spawn step could choose the
            // same hole during the pop-out.
            item->setTaken(true);
            item->initCardPicType(kind);
            item->showKindPicture(kind);
            item->goOut(Vec2(0, 140), 0);
            // These 21 frames let the pop-out finish. They also move the round's clock on, so a
            // test that needs an exact frame count sets it after this call.
            h.stepSeconds(0.35f);
            return item->getState() == MiniGameWhackItem::kUp ? item : nullptr;
        }
        return nullptr;
    }

    // Reads the clock from the pictures it shows, left to right, so the test sees what the player
    // sees. 45 gives {4, 5}, and below ten there is a single digit, such as {1}.
    std::vector<int> clockDigits(MiniGameWhackBooLayer* game) const {
        std::vector<int> out;
        for (engine::Sprite* glyph : game->getHud()->getTimerLabel()->getGlyphs())
            for (int d = 0; d <= 9; ++d)
                if (glyph->isShowingFile("MiniGames/UICommon/time_" + std::to_string(d) + ".png")) out.push_back(d);
        return out;
    }
};

TEST_F(WhackRoundTest, NineHolesWaitUnderTheCountDownWithTheClockAtFortyFive) {
    ASSERT_TRUE(startFromHub(kWhack));
    MiniGameWhackBooLayer* game = whack();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getRunState(), MiniGameWhackBooLayer::kWaiting);
    EXPECT_NE(h.findFirst<MiniGameCountDownLayer>(), nullptr);
    EXPECT_EQ(game->getLocalZOrder(), 4) << "above the HUD";
    EXPECT_EQ(game->getHud()->getLocalZOrder(), 3);
    EXPECT_EQ(clockDigits(game), (std::vector<int>{4, 5}));

    const std::vector<engine::Sprite*> holes = h.findSpritesByFile(whackPicture("dong2.png"));
    // ASSERT, because the position checks below are written for a grid of exactly nine.
    ASSERT_EQ(holes.size(), 9u);
    // Holes run row by row: i % 3 picks the column and i / 3 the row. Hole 5 is column 2, row 1,
    // so it stands at (520, 384).
    const float xs[] = {120, 320, 520}, ys[] = {569, 384, 199};
    for (size_t i = 0; i < holes.size(); ++i) {
        EXPECT_NEAR(holes[i]->getPositionX(), xs[i % 3], 1e-3) << i;
        EXPECT_NEAR(holes[i]->getPositionY(), ys[i / 3], 1e-3) << i;
    }
    for (MiniGameWhackItem* item : game->getItems()) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getState(), MiniGameWhackItem::kHidden);
    }
    // The spawn step must wait for the count-down: 210 frames later the items are still hidden.
    h.stepSeconds(3.5f);
    for (MiniGameWhackItem* item : game->getItems()) EXPECT_FALSE(item->isVisible()) << "no target before the start";
}

TEST_F(WhackRoundTest, WithoutClocksAndBombsTheRoundEndsOnItsFrame2641) {
    MiniGameWhackBooLayer* game = playing();
    ASSERT_NE(game, nullptr);
    struct Moment {
        int frame;
        std::vector<int> clock;
        bool over;
    };
    // The clock shows 44 - (frame - 1) / 60, cut to whole seconds. The first frame already takes
    // it from 45 to 44, frame 61 gives 43, frame 2640 gives 1, and frame 2641 = 44 x 60 + 1 gives
    // 0 and ends the round.
    const Moment moments[] = {{1, {4, 4}, false}, {60, {4, 4}, false}, {61, {4, 3}, false},
                              {2640, {1}, false}, {2641, {0}, true}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frame);
        // Steps by the difference to the frames already played, so the rows must stay in rising
        // order.
        h.step(m.frame - game->getFramesPlayed());
        EXPECT_EQ(game->getFramesPlayed(), m.frame);
        EXPECT_EQ(clockDigits(game), m.clock);
        EXPECT_EQ(game->getRunState() == MiniGameWhackBooLayer::kOver, m.over);
        EXPECT_EQ(h.findFirst<MiniGameGameOver>() != nullptr, m.over);
    }
    // Five more frames pass on screen, but the round's own count must stay where it ended.
    h.step(5);
    EXPECT_EQ(game->getFramesPlayed(), 2641) << "the clock stops with the round";
    EXPECT_GE(game->getSecondsPlayed(), 43);
}

TEST_F(WhackRoundTest, ABombTakesFiveSecondsAndAClockGivesThemBack) {
    struct Case {
        whackType kind;
        int framesLeft;
        const char* sound;
        int points;
        int framesAfter;  // frames played after the hit
        bool overNextFrame;
    };
    // Five seconds are 300 frames of a 2700-frame clock. A bomb with 360 left goes from 2340 to
    // 2640, so the next frame is 2641 and ends the round; with 361 left it reaches 2639 and play
    // goes on. The clock goes from 2600 back to 2300.
    const Case cases[] = {
        {whackTypeBomb, 360, "WhackBoo_boom.mp3", -5, 2640, true},
        {whackTypeBomb, 361, "WhackBoo_boom.mp3", -5, 2639, false},
        {whackTypeClock, 100, "WhackBoo_time.mp3", 5, 2300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesLeft);
        MiniGameWhackBooLayer* game = playing();
        ASSERT_NE(game, nullptr);
        MiniGameWhackItem* item = popUp(game, c.kind);
        ASSERT_NE(item, nullptr);
        // The score is a static member and the sound calls are not cleared between rows, so both
        // are compared with their values just before the hit.
        const int before = MiniGameWhackBooLayer::score;
        const size_t sounds = effects(c.sound);
        // Set after the pop-up, whose frames would otherwise have moved the count on.
        game->setFramesPlayed(MiniGameWhackBooLayer::kRoundFrames - c.framesLeft);
        // Calls the hit handler directly, because a tap runs frames of its own and the exact count
        // below would be off.
        game->selectCardItemMenuCallFunc(item);
        EXPECT_EQ(game->getFramesPlayed(), c.framesAfter);
        EXPECT_EQ(MiniGameWhackBooLayer::score, before + c.points);
        EXPECT_EQ(effects(c.sound), sounds + 1);
        if (c.kind == whackTypeBomb) {
            EXPECT_TRUE(h.findSpriteByFile(whackPicture("boom.png"), item));
        }
        h.step();
        EXPECT_EQ(h.findFirst<MiniGameGameOver>() != nullptr, c.overNextFrame);
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(WhackRoundTest, AShieldBreaksAtTheFirstHitAndTheSecondScoresAHundred) {
    MiniGameWhackBooLayer* game = playing();
    ASSERT_NE(game, nullptr);
    MiniGameWhackItem* item = popUp(game, whackTypeShieldedCoin);
    ASSERT_NE(item, nullptr);
    const int before = MiniGameWhackBooLayer::score;
    // The first hit changes the picture to the plain coin and leaves the item up. Since hits are
    // taken in the up state, the second tap can then score.
    h.tapNode(item);
    EXPECT_EQ(MiniGameWhackBooLayer::score, before) << "the shield breaks: no points";
    EXPECT_EQ(effects("WhackBoo_baohu.mp3"), 1u);
    EXPECT_TRUE(h.findSpriteByFile(whackPicture("coins1.png"), item));
    EXPECT_EQ(item->getState(), MiniGameWhackItem::kUp) << "it stays up";
    h.tapNode(item);
    EXPECT_EQ(MiniGameWhackBooLayer::score, before + 100);
    EXPECT_EQ(effects("WhackBoo_normal.mp3"), 1u);
    EXPECT_EQ(item->getState(), MiniGameWhackItem::kMoving);
    // The item is in its moving state now, which is what keeps a quick second tap from scoring the
    // same coin twice.
    h.tapNode(item);
    EXPECT_EQ(MiniGameWhackBooLayer::score, before + 100) << "a tap during the hit animation does nothing";
    // The hit animation lasts 0.9 s, or 54 frames. Four are taken off for frames the taps have
    // already run, so this check falls just before the end and the next, two frames on, just after
    // it.
    h.step(54 - 4);
    EXPECT_TRUE(item->isTaken()) << "the pop-up is still up";
    h.step(2);
    EXPECT_FALSE(item->isTaken()) << "free again 0.9 s after the hit";
    EXPECT_EQ(item->getState(), MiniGameWhackItem::kHidden);
    // The same nine items are used again for later targets, so the hit must leave no fading or
    // offset behind.
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_EQ(item->getPosition(), item->getRestPosition());
}

TEST_F(WhackRoundTest, ATargetThatIsPoppingOutOrSinkingTakesNoHit) {
    MiniGameWhackBooLayer* game = playing();
    ASSERT_NE(game, nullptr);
    MiniGameWhackItem* item = popUp(game, whackTypeCoin);
    ASSERT_NE(item, nullptr);
    // Drops whatever the item was still running, so that the sink started here by hand is the one
    // thing that moves it.
    item->stopAllActions();
    // The reverse of the 140 units that popUp raised it by, so it ends where it started.
    item->goIn(Vec2(0, -140));
    const int before = MiniGameWhackBooLayer::score;
    // Goes straight to the handler, which shows that the handler itself refuses an item that isn't
    // up, whatever the touch code does.
    game->selectCardItemMenuCallFunc(item);
    EXPECT_EQ(MiniGameWhackBooLayer::score, before);
    h.stepSeconds(0.35f);
    EXPECT_EQ(item->getState(), MiniGameWhackItem::kHidden);
    EXPECT_FALSE(item->isTaken()) << "its hole is free after the sink";
}

TEST_F(WhackRoundTest, ASpawnStepWithTooFewFreeHolesPlacesWhatFitsAndDrawsNoMore) {
    engine::RefPtr<MiniGameWhackBooLayer> game = MiniGameWhackBooLayer::create();
    game->goStart();
    // Leaves item 8 as the one free hole, so it must be the one that is chosen whatever the hole
    // draw gives.
    for (size_t i = 0; i < 8; ++i) game->getItems().at(i)->setTaken(true);
    // Second 0: four targets (1, 2, 1, 0, 0); one draw for the one free hole, then nothing.
    engine::Random::instance().script({0, 0, 5, 424242});
    game->createWhack(0);
    EXPECT_EQ(game->random(), 424242) << "no draw over an empty list";
    MiniGameWhackItem* last = game->getItems().at(8);
    EXPECT_EQ(last->getKind(), whackTypeCoin);
    EXPECT_EQ(last->getState(), MiniGameWhackItem::kMoving) << "it pops out";
    // Three targets are left without a hole, but there is one log line: the step stops at the
    // first that doesn't fit.
    EXPECT_EQ(h.logCount("no free hole for a target of kind 1 at second 0"), 1u);

    last->setTaken(true);
    // With no hole free, the two plan draws are all that is taken, so the marker comes directly
    // after them.
    engine::Random::instance().script({0, 0, 424242});
    game->createWhack(0);
    EXPECT_EQ(game->random(), 424242);
    // The count covers both calls, one line from each.
    EXPECT_EQ(h.logCount("no free hole"), 2u) << "a full grid places nothing";
}

TEST_F(WhackRoundTest, ASeededRoundFromTheHubStoresItsBestAndEarnsItsCoins) {
    engine::Random::instance().seed(2024);
    ASSERT_TRUE(startFromHub(kWhack));
    MiniGameWhackBooLayer* game = whack();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(h.stepUntil([game] { return game->getRunState() == MiniGameWhackBooLayer::kRunning; }, 300));

    int hits = 0, scored = 0;
    // Clock hits put the end of the round off, so the loop follows the run state and not a frame
    // count. The guard stops a round that would not end.
    for (int guard = 0; guard < 8000 && game->getRunState() == MiniGameWhackBooLayer::kRunning; ++guard) {
        MiniGameWhackItem* target = nullptr;
        for (MiniGameWhackItem* item : game->getItems()) {
            const int kind = item->getKind();
            // Hidden and moving items are passed over first, so the bomb and clock limits are
            // checked on targets that are really up.
            if (item->getState() != MiniGameWhackItem::kUp) continue;
            if (kind == whackTypeBomb) {
                EXPECT_GE(game->getSecondsPlayed(), 26) << "bombs from second 26";
            }
            if (kind == whackTypeClock) {
                EXPECT_GE(game->getSecondsPlayed(), 16) << "clocks from second 16";
            }
            if (kind != whackTypeBomb && !target) target = item;
        }
        if (!target) {
            h.step();
            continue;
        }
        const int kind = target->getKind();
        // Read before the tap, because the tap breaks the shield and the answer would be lost.
        const bool shield = kind == whackTypeShieldedCoin && target->isShielded();
        const int before = MiniGameWhackBooLayer::score;
        h.tapNode(target);
        const int gained = MiniGameWhackBooLayer::score - before;
        // A tap may earn nothing, as the target can start to sink before the touch reaches it. A
        // shielded one must earn nothing, and any other gain must be the full points of its kind.
        EXPECT_TRUE(gained == 0 || (!shield && gained == MiniGameWhackItem::pointsFor(kind))) << kind << " " << gained;
        // Counts taps, including those that earned no points.
        ++hits;
        scored += gained;
    }
    // Also catches the case where the loop ran out on its guard while the round was still going.
    ASSERT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    const int score = MiniGameWhackBooLayer::score;
    // The sum of the gains equals the final score, so the round began at 0 and no points came from
    // anywhere but these taps.
    EXPECT_EQ(score, scored);
    EXPECT_GT(hits, 20);
    EXPECT_GT(score, 0);

    h.stepSeconds(0.5f);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/ok1.png"));
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), score);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kWhack, score));
    EXPECT_EQ(result->getBest(), score);
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_FOUR_HIGHSCORE"), score);
    h.step(40);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/quit1.png"));
    h.step();
    EXPECT_EQ(depth(), 2u) << "back to a new hub";
}

TEST(WhackCoins, EightThousandAndMoreEarnFifty) {
    struct Case {
        int score, coins;
    };
    // One coin for 160 points, with the fraction cut: 7999 / 160 = 49.99 gives 49, and 159 gives
    // 0. A score below zero earns nothing and takes no coins away.
    for (const Case c : {Case{8000, 50}, Case{8001, 50}, Case{7999, 49}, Case{160, 1}, Case{159, 0}, Case{-20, 0}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(MiniGameScoreRule::coinsFor(kWhack, c.score), c.coins);
    }
}

} // namespace
