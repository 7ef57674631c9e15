// The fishing game on screen, against the Java stand-ins: the pendulum, a cast that hooks a
// fish, one that hooks a shell, one that leaves the screen, the scoring when a catch reaches
// (or passes) the boat, the special fish's five seconds, the fish that leave the screen and
// are replaced, the swim range of a sea too low, and a seeded round from the hub to the result.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/platform/UserDefault.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/fishing/FishTag.h"
#include "minigames/games/fishing/MiniGameFishingScene.h"
#include "minigames/games/fishing/ShellTag.h"
#include "tests/minigames/support/HubRound.h"

namespace {

// Plays the fishing game through a headless harness and checks its line, its catches, its clock
// and its pay-out. The line swings until a touch casts it; it then runs out along its angle, reels
// in after a catch or on leaving the screen, and goes back to swinging. A catch rides the hook,
// flies to the boat once the line is in, scores there and leaves the scene. Most tests clear the
// swimming fish and place their own under the line, so the result does not hang on the seed. Waits
// are for a state, with a frame limit, not for a fixed time.
constexpr int kFishing = 5;
using Game = MiniGameFishingScene;

// Finds the fish among the game's direct children whatever their state, so a fish in flight counts
// too. The list is a copy, which lets a caller remove fish while going through it.
std::vector<FishTag*> fishOf(Game* game) {
    std::vector<FishTag*> out;
    for (engine::Node* child : game->getChildren())
        if (auto* fish = dynamic_cast<FishTag*>(child)) out.push_back(fish);
    return out;
}

// Adds a way into play that goes straight to this game's scene, and the means to set up one
// certain catch: no other fish, a still fish at a known place, and a line that hangs straight
// down.
class FishingTest : public minigametest::HubRoundTest {
protected:
    Game* layer() const { return h.findFirst<Game>(); }

    // [opener, hub, game] with the count-down over and play running.
    Game* enterPlay() {
        // A fatal gtest assert needs a function that returns void, so a failed start comes back as
        // null and the calling test asserts on it.
        openHub();
        globle_GameId = kFishing;
        h.pushScene(MiniGameTable::createScene(kFishing));
        h.step();
        if (!layer()) return nullptr;
        h.stepUntil([this] { return layer()->getGameState() == Game::kPlaying; }, 300);
        return layer();
    }

    // Takes the swimming fish away, so a test's own fish is the only one.
    static void clearFish(Game* game) {
        for (FishTag* fish : fishOf(game)) fish->removeFromParentAndCleanup(true);
    }

    // A still fish of `type` at `where`.
    static FishTag* placeFish(Game* game, int type, const engine::Vec2& where, bool special = false) {
        FishTag* fish = FishTag::create(MiniGameUtil::getFishingPath(("y" + std::to_string(type) + ".png").c_str()));
        // The picture does not set the type or the size, so both are filled in by hand. Points and
        // reeling speed differ by type, so it must agree with the file name.
        fish->fishType = type;
        fish->size = fish->getContentSize();
        fish->isSpecial = special;
        // With no speed the fish stays under the line until the hook arrives.
        fish->speed = 0;
        fish->setAnchorPoint(engine::Vec2(0.3f, 0.5f));
        fish->setPosition(where);
        // The fish's own step must run each frame, as it is what lands and scores the fish at the
        // end of its flight.
        fish->scheduleUpdate();
        game->addChild(fish, Game::kCatchZ);
        return fish;
    }

    // A cast straight down: the line at 0 degrees, then a finger on the sea.
    void castDown(Game* game) {
        // The direction matters as well as the angle: the line takes up this swing again when the
        // cast is over. The touch follows at once, before the line can swing away from 0.
        game->setSwing(0, Game::kSwingRight);
        h.touchDown({320, 300});
        h.touchUp({320, 300});
    }
};

// A plain function of three numbers, so it needs no scene. The low end is a tenth of the screen,
// 96. The high end is the surface less two fish: 600 - 2 x 60 = 480, and 600 - 2 x 252 = 96. A
// result below 96, such as 600 - 2 x 300 = 0, is raised to it.
TEST(FishSwimRange, TheRangeIsTheLowerTenthToTwoFishBelowTheSurfaceAndNeverInverted) {
    struct Case {
        float screen, waterTop, fish;
        int low, high;
    };
    const Case cases[] = {
        {960, 600, 60, 96, 480},
        {960, 600, 252, 96, 96},   // exactly no room
        {960, 600, 300, 96, 96},   // a fish too tall for the sea: the lower end
        {960, 100, 10, 96, 96},    // a sea below the lower tenth
    };
    for (const Case& c : cases) {
        const FishSwimRange r = fishSwimRange(c.screen, c.waterTop, c.fish);
        EXPECT_EQ(r.low, c.low) << c.waterTop << " " << c.fish;
        EXPECT_EQ(r.high, c.high) << c.waterTop << " " << c.fish;
    }
}

TEST_F(FishingTest, TheLineSwingsADegreeAFrameBetweenMinusAndPlusSixty) {
    engine::Random::instance().seed(51);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    float previous = game->getSwingAngle();
    float lowest = previous, highest = previous;
    // A full swing there and back is 240 frames at a degree each, so 260 reach both ends from any
    // starting angle.
    for (int frame = 0; frame < 260; ++frame) {
        h.step();
        const float angle = game->getSwingAngle();
        ASSERT_LE(std::fabs(angle), 60.0f) << "frame " << frame;
        // Exactly one degree even at the ends: the line turns from 60 to 59 without a frame of
        // rest.
        ASSERT_FLOAT_EQ(std::fabs(angle - previous), 1.0f) << "frame " << frame;
        EXPECT_FLOAT_EQ(game->getFishingLine()->getRotation(), angle);
        // The hook hangs at the line's end along its angle.
        const float length = game->getFishingLine()->getContentSize().height * game->getLineScale();
        const float a = angle * 0.017453292f;
        // A positive angle puts the hook left of the pivot: at 60 degrees it is 0.87 of the length
        // to the left and half the length down.
        EXPECT_NEAR(game->getHook()->getPositionX(), game->getPivot().x - std::sin(a) * length, 1e-3);
        EXPECT_NEAR(game->getHook()->getPositionY(), game->getPivot().y - std::cos(a) * length, 1e-3);
        previous = angle;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    EXPECT_FLOAT_EQ(lowest, -60);
    EXPECT_FLOAT_EQ(highest, 60);
}

TEST_F(FishingTest, ACastThatHooksAFishReelsItInAndScoresItAtTheBoat) {
    engine::Random::instance().seed(52);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    clearFish(game);
    const float restY = game->getRestY();
    FishTag* fish = placeFish(game, 3, {game->getPivot().x, restY - 150});
    // Landing takes the fish out of the scene, and its state and parent are still read after that.
    // Without this hold the last wait would read a freed object.
    engine::RefGuard keep(fish);
    castDown(game);
    EXPECT_EQ(game->getHookState(), Game::kCasting);
    ASSERT_TRUE(h.stepUntil([fish] { return fish->state == FishTag::kOnHook; }, 60));
    EXPECT_TRUE(game->getIsHooked());
    EXPECT_EQ(game->getHookState(), Game::kReeling);
    EXPECT_FLOAT_EQ(game->getLineSpeed(), 1.0f) << "a small fish at full speed";
    EXPECT_FLOAT_EQ(fish->getRotation(), 90) << "along the line";
    EXPECT_GE(game->getReelSoundId(), 0) << "the reel sound plays";
    EXPECT_EQ(effects("lagan.mp3"), 1u);

    // The fish is set to the hook's place as the line moves, so one frame passes before the two
    // are compared.
    h.step();
    EXPECT_FLOAT_EQ(fish->getPositionY(), game->getHook()->getPositionY() - game->getHookSize().height)
        << "at the hook's lower end";
    ASSERT_TRUE(h.stepUntil([game] { return game->getHookState() != Game::kReeling; }, 200));
    EXPECT_EQ(game->getHookState(), Game::kSwingRight) << "back to the swing of the cast";
    EXPECT_FALSE(game->getIsHooked());
    // The line comes in first; the fish is seen in flight, and the reel sound given up, a frame
    // later.
    h.step();
    EXPECT_EQ(fish->state, FishTag::kFlying);
    EXPECT_EQ(game->getReelSoundId(), -1);

    // Read before the landing, since the points come at the boat and not when the fish is hooked.
    const int before = game->getScore();
    ASSERT_TRUE(h.stepUntil([fish] { return fish->getParent() == nullptr; }, 150));
    EXPECT_EQ(game->getScore(), before + 2);
    EXPECT_EQ(effects("WhackBoo_normal.mp3"), 1u);
    EXPECT_TRUE(h.findSpriteByFile("MiniGames/Fishing/j2.png"));
    // One and not five: a landing brings one new fish, and those taken away by clearFish are not
    // made up for.
    EXPECT_EQ(fishOf(game).size(), 1u) << "the landed fish was replaced";
}

TEST_F(FishingTest, ABigSpecialFishReelsAtHalfSpeedAddsFiveSecondsAndScoresFive) {
    engine::Random::instance().seed(53);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    clearFish(game);
    // The special fish takes 300 frames off the count. Started at 100 and hooked within about 60
    // frames, the count must fall below zero; much later in the round it would not.
    h.step(100 - game->getFrameCount());
    FishTag* fish = placeFish(game, 9, {game->getPivot().x, game->getRestY() - 150}, true);
    engine::RefGuard keep(fish);
    castDown(game);
    ASSERT_TRUE(h.stepUntil([fish] { return fish->state == FishTag::kOnHook; }, 60));
    EXPECT_LT(game->getFrameCount(), 0) << "300 frames taken off the clock";
    EXPECT_FLOAT_EQ(game->getLineSpeed(), 0.5f);
    EXPECT_TRUE(h.findSpriteByFile("MiniGames/Fishing/j5s.png"));
    const int before = game->getScore();
    // A longer limit than for the small fish, as half the line speed doubles the time on the hook.
    ASSERT_TRUE(h.stepUntil([fish] { return fish->getParent() == nullptr; }, 400));
    EXPECT_EQ(game->getScore(), before + 5);
}

TEST_F(FishingTest, ACatchScoresWhenItsFlightPassesTheBoatPointAndOutlivesItsOwnLanding) {
    engine::Random::instance().seed(54);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    clearFish(game);
    // No reference is held here, unlike in the tests around it: the scene must be the only owner
    // for the landing below to test what it should.
    FishTag* fish = placeFish(game, 2, {game->getPivot().x, game->getRestY() - 100});
    castDown(game);
    ASSERT_TRUE(h.stepUntil([fish] { return fish->state == FishTag::kFlying; }, 200));
    h.stepSeconds(1.2f);  // on the second leg
    ASSERT_EQ(fishOf(game).size(), 1u);
    // Half a unit past the boat point, as a float motion may land.
    const engine::Vec2 way = game->getBoatPoint() - game->getLiftPoint();
    // The flight would otherwise go on moving the fish and undo the position set next.
    fish->stopAllActions();
    fish->setPosition(game->getBoatPoint() + way * (0.5f / way.length()));
    const int before = game->getScore();
    // Its own step, with no one else holding it: it removes itself and still reads its type
    // for the points (the sanitizer build would see a freed fish read).
    fish->update(0);
    EXPECT_EQ(game->getScore(), before + 2) << "passed counts as reached";
    // The old pointer may be dead from here on, so the fish are looked up afresh. A swimming state
    // shows that the one found is the replacement and not the catch.
    const std::vector<FishTag*> left = fishOf(game);
    ASSERT_EQ(left.size(), 1u) << "the landed fish is gone and replaced";
    EXPECT_EQ(left[0]->state, FishTag::kSwimming);
}

TEST_F(FishingTest, ACastThatTouchesNothingLeavesTheScreenAndReelsBackAlongItsAngle) {
    engine::Random::instance().seed(55);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    clearFish(game);
    // The widest angle, with the other swing direction than castDown uses, so that both are seen
    // to come back after a cast.
    game->setSwing(60, Game::kSwingLeft);
    h.touchDown({320, 300});
    EXPECT_EQ(game->getHookState(), Game::kCasting);
    h.touchUp({320, 300});
    h.tap({320, 300});
    EXPECT_EQ(game->getHookState(), Game::kCasting) << "a tap while casting is ignored";
    ASSERT_TRUE(h.stepUntil([game] { return game->getHookState() == Game::kReeling; }, 200));
    // The x of the hook is the pivot's less sin(60) times the length, so it runs off on the left.
    EXPECT_LT(game->getHook()->getPositionX(), 0) << "it left on the left at +60 degrees";
    EXPECT_FLOAT_EQ(game->getSwingAngle(), 60) << "the angle holds while the line is out";
    EXPECT_FALSE(game->getIsHooked());
    ASSERT_TRUE(h.stepUntil([game] { return game->getHookState() != Game::kReeling; }, 300));
    EXPECT_EQ(game->getHookState(), Game::kSwingLeft) << "the swing of the cast";
    EXPECT_GT(game->getLineScale(), Game::kStartLineScale) << "the line keeps the length it rose at";
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(FishingTest, AShellIsCaughtOnlyOnceOpenAndScoresTen) {
    engine::Random::instance().seed(56);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    clearFish(game);
    ASSERT_TRUE(h.stepUntil([game] { return game->getShellCount() == 1; }, 600));
    ShellTag* shell = h.findFirst<ShellTag>();
    ASSERT_NE(shell, nullptr);
    // The shell leaves the scene when it lands, and its parent is read after that.
    engine::RefGuard keep(shell);
    clearFish(game);
    // Low on the cast's way, and new: the hook passes it down and up before it opens.
    shell->lifeFrames = 100000;
    shell->setPosition(game->getPivot().x, 100);
    // Set just before the cast: the shell must still be closed when the hook passes it in both
    // directions.
    shell->age = 0;
    castDown(game);
    ASSERT_TRUE(h.stepUntil([game] { return game->getHookState() == Game::kReeling; }, 200));
    EXPECT_EQ(shell->state, ShellTag::kLying) << "a closed shell is not caught";
    EXPECT_FALSE(game->getIsHooked());
    // Relies on the order of the hook states: both swings compare as no greater than kSwingLeft,
    // and reeling as greater. A new order of the enumerators would break this wait.
    ASSERT_TRUE(h.stepUntil([game] { return game->getHookState() <= Game::kSwingLeft; }, 300));
    EXPECT_EQ(shell->state, ShellTag::kLying) << "nor on the way up";
    // What the second cast rests on: the first one must have lasted long enough for the shell to
    // open.
    ASSERT_GE(shell->age, ShellTag::kOpensAt);
    // Cleared again so that no fish can take the hook before the shell does.
    clearFish(game);
    castDown(game);
    ASSERT_TRUE(h.stepUntil([shell] { return shell->state == ShellTag::kOnHook; }, 200));
    EXPECT_FLOAT_EQ(game->getLineSpeed(), 1.0f);
    const int before = game->getScore();
    ASSERT_TRUE(h.stepUntil([shell] { return shell->getParent() == nullptr; }, 400));
    EXPECT_EQ(game->getScore(), before + 10);
    // A landed shell gives its place in the count back.
    EXPECT_EQ(game->getShellCount(), 0);
}

TEST_F(FishingTest, FishThatLeaveTheScreenAreReplacedSoFiveSwim) {
    engine::Random::instance().seed(57);
    Game* game = enterPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(fishOf(game).size(), 5u) << "five fish at the start";
    for (FishTag* fish : fishOf(game)) {
        EXPECT_TRUE(std::fabs(fish->speed) >= 1.0f && std::fabs(fish->speed) <= 2.0f) << fish->speed;
        EXPECT_TRUE(fish->fishType >= 1 && fish->fishType <= 16);
        // The pictures face left, so a fish with a positive speed, swimming right, is flipped.
        EXPECT_EQ(fish->getScaleX(), fish->speed > 0 ? -1.0f : 1.0f) << "mirrored when swimming right";
    }
    game->setSwing(0, Game::kSwingRight);
    // 1300 frames: every first fish has crossed the screen and gone.
    engine::RefVector<FishTag> first;
    for (FishTag* fish : fishOf(game)) first.pushBack(fish);
    h.step(1300);
    for (FishTag* fish : first) EXPECT_EQ(fish->getParent(), nullptr);
    // Each fish that swam out brought a new one, so the number is the same as at the start.
    EXPECT_EQ(fishOf(game).size(), 5u);
}

TEST_F(FishingTest, ASeededRoundFromTheHubStoresItsBest) {
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_FISHING_HIGHSCORE", 1);
    engine::Random::instance().seed(26);
    ASSERT_TRUE(startFromHub(kFishing));
    Game* game = layer();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getBestScore(), 1);
    ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == Game::kPlaying; }, 300));
    // A cast every 1.5 s for the round.
    while (game->getGameState() == Game::kPlaying) {
        h.tap({320, 300});
        // The tap takes two frames, so a pass is 90 frames. A tap that comes while the line is
        // still out does nothing.
        h.step(88);
    }
    ASSERT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    // What the casts catch is not fixed here, so the score is read once and the result, the coins
    // and the stored best are compared with it.
    const int score = game->getScore();
    // More than the 1 stored at the start, without which the best would not have to equal the
    // score below.
    EXPECT_GT(score, 1) << "the casts caught something";
    h.stepSeconds(0.5f);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/ok1.png"));
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), score);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kFishing, score));
    EXPECT_EQ(result->getBest(), score);
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_FISHING_HIGHSCORE"), score);
}

} // namespace
