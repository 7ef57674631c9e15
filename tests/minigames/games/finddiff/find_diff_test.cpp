// The odd-picture-out game on screen, against the Java stand-ins: one scripted grid (its set,
// its odd cell, its layout), the grid sizes and pictures as odd pictures are found, a wrong
// tap, taps in a gap and on an edge, the 40 frames of a change, the end of the clock in the
// middle of a change, and a seeded round from the hub to the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/games/finddiff/MiniGameFindDiffScene.h"
#include "tests/minigames/support/HubRound.h"
#include "tools/manifest/ProjectManifest.h"

namespace {

// Plays the odd-picture-out game through a headless harness and checks its grids, its answer to
// taps, its clock and its pay-out. A grid draws its set, odd row and odd column when it is built,
// so the random source is scripted or seeded before the game is created. Tests ask the game for
// its odd cell and tap that cell's sprite position, which works for any seed. A tap on a picture
// starts a change of 40 frames, during which further taps are ignored, so tests step that far
// before the next tap. Play itself ends at frame 2700.
constexpr int kOddPictureOut = 6;
using Game = MiniGameFindDiffScene;

// Set p owns three files in a row, 3p + 1 to 3p + 3, and the third is the odd one: set 3 has a10,
// a11 and a12.
std::string picture(int number) { return "MiniGames/FindDifferences/a" + std::to_string(number) + ".png"; }

// Adds a way into play that goes straight to this game's scene, and helpers that turn a cell index
// into a tap point or a picture check. They read the grid now on screen, so a result is out of
// date once a change has rebuilt it.
class FindDiffTest : public minigametest::HubRoundTest {
protected:
    Game* layer() const { return h.findFirst<Game>(); }

    // [opener, hub, game] with the count-down over and play running.
    Game* enterPlay() {
        // A fatal gtest assert needs a function that returns void, so a failed start comes back as
        // null and the calling test asserts on it.
        openHub();
        globle_GameId = kOddPictureOut;
        h.pushScene(MiniGameTable::createScene(kOddPictureOut));
        h.step();
        if (!layer()) return nullptr;
        h.stepUntil([this] { return layer()->getGameState() == Game::kPlaying; }, 300);
        return layer();
    }

    static engine::Vec2 cellAt(const Game* game, int index) {
        // The cell node itself stays at (0, 0) and its sprite carries the place, so the sprite's
        // position is the one to tap.
        return game->getPictures().at(static_cast<size_t>(index))->pictureSprite->getPosition();
    }
    // Cell 0, or cell 1 when 0 is the odd one. The smallest grid has four cells, so both exist.
    static int wrongIndex(const Game* game) { return game->getOddIndex() == 0 ? 1 : 0; }
    static bool shows(const Game* game, int index, int number) {
        return game->getPictures().at(static_cast<size_t>(index))->pictureSprite->isShowingFile(picture(number));
    }
};

TEST_F(FindDiffTest, AScriptedFirstGridHasItsSetItsOddCellAndItsLayout) {
    // createRandomInt(a, b) is a + draw % (b - a + 1): set 3; the row draw 5 of [1, 100] (<= 5:
    // the top row); the column draw 6 of [1, 10] (> 5: the left column).
    engine::Random::instance().script({3, 4, 5});
    Game* game = Game::create();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLastPairId(), 3);
    EXPECT_EQ(game->getOddRow(), 1);
    EXPECT_EQ(game->getOddColumn(), 0);
    EXPECT_EQ(game->getOddIndex(), 1) << "column x rows + row";
    ASSERT_EQ(game->getPictures().size(), 4u);
    const assets::DesignSize design = assets::designSize(picture(1));
    const engine::Size size(static_cast<float>(design.width), static_cast<float>(design.height));
    EXPECT_EQ(game->getPictureSize(), size);
    // Column by column from the left, each from the bottom; gap 20, centred in the lower 90 %.
    const float x0 = (640 - 2 * size.width - 20) / 2;
    // 864 is 90 % of a height of 960. Half of what the two pictures and the gap leave free goes
    // below the grid.
    const float y0 = (864 - 2 * size.height - 20) / 2;
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const int i = index / 2, j = index % 2;
        EXPECT_FLOAT_EQ(cellAt(game, index).x, x0 + static_cast<float>(i) * (size.width + 20) + size.width / 2);
        EXPECT_FLOAT_EQ(cellAt(game, index).y, y0 + static_cast<float>(j) * (size.height + 20) + size.height / 2);
        // Set 3 at this size repeats 3 x 3 + 2 = 11, and the odd cell shows 3 x 3 + 3 = 12.
        EXPECT_TRUE(shows(game, index, index == 1 ? 12 : 11)) << "the third picture of set 3 is the odd one";
        EXPECT_EQ(game->getPictures().at(static_cast<size_t>(index))->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(game->getPictures().at(static_cast<size_t>(index))->pictureSprite->getOpacity(), 0) << "fades in";
    }
    EXPECT_FALSE(game->getSelectSprite()->isVisible());
}

TEST_F(FindDiffTest, TheGridGrowsWithTheOddPicturesFoundAndNeverRepeatsItsSet) {
    engine::Random::instance().seed(61);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    struct Grid {
        int columns, rows, commonOffset;  // the common picture: 3p + 2 (offset 2), 3p + 1 (1); 0: either
    };
    // The grid shown after `found` odd pictures.
    const Grid grids[] = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {3, 2, 2}, {3, 2, 2}, {3, 2, 2}, {3, 3, 1},
                          {3, 3, 1}, {3, 3, 1}, {4, 3, 1}, {4, 3, 1}, {4, 3, 1}, {4, 4, 0}, {4, 4, 0}};
    // No set has this number, so the first grid passes the check against a repeat.
    int previousSet = -1;
    for (int found = 0; found < 14; ++found) {
        SCOPED_TRACE(found);
        const Grid& g = grids[found];
        EXPECT_EQ(game->getSolvedCount(), found);
        ASSERT_EQ(game->getPictures().size(), static_cast<size_t>(g.columns * g.rows));
        EXPECT_EQ(game->getColumns(), g.columns);
        EXPECT_EQ(game->getRows(), g.rows);
        const int set = game->getLastPairId();
        EXPECT_NE(set, previousSet);
        previousSet = set;
        const int odd = game->getOddIndex();
        // Cells are counted up each column, so the factor is the number of rows: in a 4 x 3 grid,
        // column 2 and row 1 give 2 x 3 + 1 = 7.
        EXPECT_EQ(odd, game->getOddColumn() * g.rows + game->getOddRow());
        EXPECT_TRUE(shows(game, odd, 3 * set + 3));
        const int other = wrongIndex(game);
        if (g.commonOffset) {
            EXPECT_TRUE(shows(game, other, 3 * set + g.commonOffset));
        } else {
            EXPECT_TRUE(shows(game, other, 3 * set + 1) || shows(game, other, 3 * set + 2));
        }
        // Finding the odd picture scores at once; the solved count and the new grid are checked on
        // the next pass, after the change.
        h.tap(cellAt(game, odd));
        EXPECT_EQ(game->getScore(), 2 * (found + 1));
        h.step(40);
    }
}

TEST_F(FindDiffTest, AnyTapEndsTheGridAndTheNextComesFortyFramesLater) {
    engine::Random::instance().seed(62);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    const engine::Size size = game->getPictureSize();

    // In the 20-unit gap between the two columns, and outside the grid: nothing.
    const engine::Vec2 left = cellAt(game, 0);
    // Half a picture plus 10 from the centre of cell 0 is the middle of the gap.
    h.tap(left + engine::Vec2(size.width / 2 + 10, 0));
    h.tap({20, 100});
    EXPECT_FALSE(game->isChanging());

    // A wrong tap on the very edge of a picture: it counts, scores nothing, keeps the size.
    // Each touch phase runs one frame.
    const int wrong = wrongIndex(game);
    Picture* oldCell = game->getPictures().at(0);
    // The old cell is read after the fade and compared after the rebuild. Holding it keeps the
    // object alive and its address from being used for a new cell.
    engine::RefGuard keep(oldCell);
    const int oldSet = game->getLastPairId();
    // The lower right corner, so both edges are tested at once.
    const engine::Vec2 edge = cellAt(game, wrong) + engine::Vec2(size.width / 2, -size.height / 2);
    h.touchDown(edge);
    EXPECT_TRUE(game->isChanging());
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getSolvedCount(), 0);
    EXPECT_EQ(effects("touchCorrect.mp3"), 1u) << "the wrong tap's sound";
    EXPECT_TRUE(game->getSelectSprite()->isVisible());
    EXPECT_TRUE(game->getSelectSprite()->isShowingFile("MiniGames/FindDifferences/select1.png"));
    EXPECT_EQ(game->getSelectSprite()->getPosition(), cellAt(game, wrong));
    h.touchUp(edge);

    h.tap(cellAt(game, game->getOddIndex()));
    EXPECT_EQ(game->getScore(), 0) << "taps during a change are ignored";
    // One frame for the touch down, one for the touch up, two for the ignored tap and these 35
    // make 39.
    h.step(35);
    EXPECT_EQ(game->getPictures().at(0), oldCell) << "still the faded grid, 39 frames on";
    EXPECT_EQ(oldCell->pictureSprite->getOpacity(), 0) << "faded over 0.5 s";
    h.step();
    EXPECT_FALSE(game->isChanging());
    EXPECT_NE(game->getPictures().at(0), oldCell) << "a new grid on the 40th frame";
    EXPECT_NE(game->getLastPairId(), oldSet);
    // A wrong tap changes the pictures but adds no find, so the grid stays 2 x 2.
    EXPECT_EQ(game->getPictures().size(), 4u);
    EXPECT_FALSE(game->getSelectSprite()->isVisible());
    // The marker is hidden but opaque again, ready to be shown for the next tap.
    EXPECT_EQ(game->getSelectSprite()->getOpacity(), 255);

    h.tap(cellAt(game, game->getOddIndex()));
    EXPECT_EQ(game->getScore(), 2);
    // A count of one also shows that the odd picture tapped during the change made no sound.
    EXPECT_EQ(effects("touchWrong.mp3"), 1u) << "the odd picture's sound";
    EXPECT_TRUE(game->getSelectSprite()->isShowingFile("MiniGames/FindDifferences/select2.png"));
}

TEST_F(FindDiffTest, TheClockEndsTheRoundInTheMiddleOfAChangeAndTheGridIsNotRebuilt) {
    engine::Random::instance().seed(63);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    // Leaves ten frames on the clock. The tap takes two of them, so the round ends long before the
    // 40 frames of the change are up.
    h.step(2690 - game->getFrameCount());
    h.tap(cellAt(game, game->getOddIndex()));
    const Picture* faded = game->getPictures().at(0);
    ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == Game::kOver; }, 20));
    EXPECT_EQ(game->getFrameCount(), 2700);
    EXPECT_FALSE(game->isChanging());
    EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    // More than a whole change, so a rebuild still waiting would have come by now.
    h.step(60);
    EXPECT_EQ(game->getPictures().at(0), faded);
    EXPECT_EQ(game->getFrameCount(), 2700) << "the clock stopped";
}

TEST_F(FindDiffTest, ASeededRoundFromTheHubStoresItsBestAndItsCoins) {
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_ONE_HIGHSCORE", 4);
    engine::Random::instance().seed(26);
    ASSERT_TRUE(startFromHub(kOddPictureOut));
    Game* game = layer();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getBestScore(), 4);
    ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == Game::kPlaying; }, 300));
    for (int i = 0; i < 6; ++i) {
        // The odd cell is asked for again on each pass because each change deals a new grid. Only
        // the third tap is wrong: 5 x 2 = 10 points.
        h.tap(cellAt(game, i == 2 ? wrongIndex(game) : game->getOddIndex()));
        h.step(40);
    }
    EXPECT_EQ(game->getScore(), 10) << "five found, one wrong";
    // The limit is the whole length of a round, which covers whatever is left of this one.
    ASSERT_TRUE(h.stepUntil([this] { return h.findFirst<MiniGameGameOver>() != nullptr; }, 2700));
    h.stepSeconds(0.5f);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/ok1.png"));
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 10);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kOddPictureOut, 10));
    // 500 / 54 is 9.26, and the fraction is dropped.
    EXPECT_EQ(result->getCoins(), 9) << "(int)(10 x 50 / 54)";
    EXPECT_EQ(result->getBest(), 10);
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ONE_HIGHSCORE"), 10);
}

} // namespace
