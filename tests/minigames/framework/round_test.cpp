// A round's life on the stand-in game, against the Java stand-ins: the count-down and the
// tap-to-start overlay, the HUD's clock and count sound, the game-over overlay and its
// interstitial, the result screen, the pause screen's three ways out, and one round played
// from the hub to the result and back to a new hub.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGamePause.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameReminder.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameTapLayer.h"
#include "tests/minigames/support/MiniGameTestKit.h"

namespace {

using minigametest::StandInGame;
using engine::Vec2;

constexpr int kOddPictureOut = 6;  // count-down, 45 s clock, full score 54
constexpr int kBirdFlight = 2;     // tap-to-start

// Builds a name in the shared UI art folder: common("GO.png") gives "MiniGames/UICommon/GO.png".
// Pictures are looked up by this name, so a test finds a button by the art it shows.
std::string common(const char* file) { return std::string("MiniGames/UICommon/") + file; }

// Once enterRound() returns, the scene stack holds the opener at 0, the hub at 1 and the game at
// 2, a depth of 3. The count-down and game-over overlays leave that depth alone, while the pause
// screen raises it to 4, so depth() tells which kind of screen a tap brought up.
class RoundTest : public minigametest::MiniGameTest {
protected:
    // Taps the centre of attention by picture, not by coordinates. The tap costs two frames, which
    // tests that count frames must include. A missing picture fails the test, but ASSERT returns
    // only from this helper, so the calling test carries on with its next line.
    void tapPicture(const char* file) {
        engine::Sprite* picture = h.findSpriteByFile(common(file));
        ASSERT_NE(picture, nullptr) << file << " is on screen";
        h.tapNode(picture);
    }
    // A result screen over a round of the odd-picture-out stand-in.
    MiniGameResult* resultOverRound(int score, int coins, int best) {
        // The result goes in as a child of the running game scene, above it at z-order 10, so the
        // depth stays 3 and the values shown are the ones passed in, not those of the round
        // underneath.
        enterRound(kOddPictureOut);
        h.runningScene()->addChild(MiniGameResult::scene(score, coins, best), 10);
        return h.findFirst<MiniGameResult>();
    }
    // Steps through the count-down to the first frame of play.
    void skipCountDown() { ASSERT_TRUE(h.stepUntil([this] { return game() && game()->getState() == 0; }, 300)); }
    // Reads a label back as numbers by matching each glyph against the ten pictures time_0.png to
    // time_9.png, in glyph order: a label showing 12 gives {1, 2}. A glyph that matches none adds
    // nothing. The label is dereferenced unchecked, so null must not be passed.
    std::vector<int> digits(const MiniGameImageLabelSprite* label) const {
        std::vector<int> out;
        for (engine::Sprite* glyph : label->getGlyphs())
            for (int d = 0; d <= 9; ++d)
                if (glyph->isShowingFile(common(("time_" + std::to_string(d) + ".png").c_str()))) out.push_back(d);
        return out;
    }
};

TEST_F(RoundTest, TheCountDownStartsTheRoundAfterFourSecondsAndTakesEveryTapMeanwhile) {
    StandInGame::Installed installed(kOddPictureOut);
    StandInGame* round = enterRound(kOddPictureOut);
    ASSERT_NE(round, nullptr);
    // The later moments are measured from this frame, so the frames spent by taps in between do
    // not push them back.
    const unsigned start = h.frames();
    EXPECT_EQ(round->getState(), -1);
    EXPECT_EQ(callsOf("showAD").back().arg(0), "true") << "the count-down asks for the banner";

    // (seconds into the count-down, the picture then); a tap at each finds no game.
    struct Moment {
        float seconds;
        const char* picture;
    };
    const Moment moments[] = {{0.5f, "daojishi_3.png"}, {1.5f, "daojishi_2.png"}, {2.5f, "daojishi_1.png"},
                              {3.5f, "GO.png"}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.picture);
        // Steps only the frames still missing at 60 a second. The first moment, 0.5 s, is frame
        // 30; if its tap takes two frames, the second needs 90 - 32 = 58 more.
        h.step(static_cast<int>(m.seconds * 60) - static_cast<int>(h.frames() - start));
        EXPECT_TRUE(h.findSpriteByFile(common(m.picture)));
        h.tap({320, 300});
        EXPECT_EQ(round->getTaps(), 0) << "the game gets no touch during the count-down";
    }
    // One sound for each of the three numbers and a different one for GO.
    EXPECT_EQ(effects("Common_countdown.mp3"), 3u);
    EXPECT_EQ(effects("Common_countdown_go.mp3"), 1u);

    // Frame 234 is 3.9 s x 60. Checking just before the end as well as at it shows that the
    // overlay holds for its full time, and the 30 frames allowed next keep a stuck count-down from
    // hanging the test.
    h.step(234 - static_cast<int>(h.frames() - start));
    EXPECT_EQ(round->getState(), -1) << "not at 3.9 s";
    ASSERT_TRUE(h.stepUntil([round] { return round->getState() == 0; }, 30));
    EXPECT_NEAR(static_cast<double>(h.frames() - start), 240, 4) << "4 s, a frame either way per step";
    EXPECT_EQ(h.findFirst<MiniGameCountDownLayer>(), nullptr) << "the overlay removed itself";
    // The same tap that the overlay swallowed four times above now reaches the game, which shows
    // that the overlay gave touches back when it went.
    h.tap({320, 300});
    EXPECT_EQ(round->getScore(), 1) << "play takes taps";
}

TEST_F(RoundTest, TheTapLayerStartsPlayOnTheFrameAfterItsTapAndKeepsThatTap) {
    StandInGame::Installed installed(kBirdFlight);
    StandInGame* round = enterRound(kBirdFlight);
    ASSERT_NE(round, nullptr);
    MiniGameTapLayer* overlay = h.findFirst<MiniGameTapLayer>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getPopLayer()->getOpacity(), 128) << "a half-dark veil";
    h.step(90);
    EXPECT_EQ(round->getState(), -1) << "it waits for a tap";
    EXPECT_EQ(round->getFramesPlayed(), 0);

    // The press and the release are sent apart so that the frame between them can be looked at:
    // the state changes on the press, while the first frame of play comes with the release.
    h.touchDown({100, 200});
    EXPECT_EQ(round->getState(), 0) << "told in the tap's frame";
    EXPECT_EQ(round->getFramesPlayed(), 0) << "no play in the tap's frame";
    h.touchUp({100, 200});
    EXPECT_EQ(round->getFramesPlayed(), 1) << "play starts on the next frame";
    EXPECT_EQ(round->getTaps(), 0) << "the tap stays with the overlay";
    EXPECT_EQ(h.findFirst<MiniGameTapLayer>(), nullptr);
}

TEST_F(RoundTest, TheHudCountsDownFromTenWithOneSoundPerNewValue) {
    // An empty scene is enough here, since the HUD is fed by hand and no round may add sounds of
    // its own to the count.
    show(engine::Scene::create());
    MiniGameCommomBgLayer* hud = MiniGameCommomBgLayer::creatUILayer(true, 11);
    h.runningScene()->addChild(hud);
    struct Report {
        int seconds, score;
        size_t sounds;
        std::vector<int> clock;
    };
    // The sounds column is a running total. The first 10 rings and its repeat does not; 9 rings;
    // 12 is above ten and stays silent; -1 leaves both the total and the drawn 12 as they were; 0
    // still rings, making three.
    const Report reports[] = {
        {11, 0, 0, {1, 1}},  {10, 5, 1, {1, 0}},  {10, 5, 1, {1, 0}}, {9, 6, 2, {9}},
        {12, 6, 2, {1, 2}},  {-1, -3, 2, {1, 2}},  {0, 7, 3, {0}},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.seconds);
        hud->getScoreAndTimer(r.seconds, r.score);
        h.step();
        EXPECT_EQ(effects("counter.mp3"), r.sounds);
        EXPECT_EQ(digits(hud->getTimerLabel()), r.clock) << "a negative value is not drawn";
    }
    EXPECT_EQ(digits(hud->getScoreLabel()), std::vector<int>{7});

    MiniGameCommomBgLayer* noClock = MiniGameCommomBgLayer::creatUILayer(false, 0);
    h.runningScene()->addChild(noClock);
    // Without a clock there is no timer label at all, so only the score label can go to digits()
    // below.
    EXPECT_EQ(noClock->getTimerLabel(), nullptr);
    noClock->getScoreAndTimer(5, 2);
    h.step();
    // A 5 would have rung on a HUD with a clock, so the total staying at the three from the table
    // shows that the value was dropped.
    EXPECT_EQ(effects("counter.mp3"), 3u) << "its seconds are ignored";
    EXPECT_EQ(digits(noClock->getScoreLabel()), std::vector<int>{2});
}

TEST_F(RoundTest, TheGameOverAsksForAnInterstitialAtPointSevenSecondsUnlessOkCameFirst) {
    StandInGame::Installed installed(kOddPictureOut);
    for (bool okFirst : {false, true}) {
        SCOPED_TRACE(okFirst ? "OK at 0.5 s" : "OK left alone");
        // Both passes share one call log. Clearing it makes the second pass count its
        // interstitials from zero instead of from the first pass's one.
        testkit::JavaCallLog::clearCalls();
        StandInGame* round = enterRound(kOddPictureOut);
        skipCountDown();
        round->finishNow();
        h.step();
        ASSERT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
        EXPECT_EQ(callsOf("showAD").back().arg(0), "false") << "the game over hides the banner";
        if (okFirst) {
            // OK is tapped at about frame 32, ahead of the request due at frame 42. The two
            // seconds that follow run well past that point, so a request that outlived the overlay
            // would be counted.
            h.stepSeconds(0.5f);
            tapPicture("ok1.png");
            EXPECT_EQ(h.findFirst<MiniGameGameOver>(), nullptr);
            EXPECT_NE(h.findFirst<MiniGameResult>(), nullptr) << "OK went on to the result";
            h.stepSeconds(2);
            EXPECT_EQ(javaCalls("showADInterstritial"), 0u);
        } else {
            // 0.7 s is 42 frames: at 40 nothing has been asked, two frames later one request has.
            // The further two seconds show that it does not repeat.
            h.step(40);
            EXPECT_EQ(javaCalls("showADInterstritial"), 0u);
            h.step(2);
            EXPECT_EQ(javaCalls("showADInterstritial"), 1u);
            h.stepSeconds(2);
            EXPECT_EQ(javaCalls("showADInterstritial"), 1u);
        }
        // Two pops take off the game and the hub, leaving the opener for the next pass to start
        // from.
        h.popScene();
        h.popScene();
        h.step();
    }
}

TEST_F(RoundTest, DuringAnOverlayThePauseButtonIsOutOfReach) {
    StandInGame::Installed installed(kOddPictureOut);
    StandInGame* round = enterRound(kOddPictureOut);
    h.stepSeconds(1);
    tapPicture("pause1.png");
    // A pause screen would have made the depth 4.
    EXPECT_EQ(depth(), 3u) << "the count-down took the tap";
    skipCountDown();
    round->finishNow();
    h.step();
    tapPicture("pause1.png");
    EXPECT_EQ(depth(), 3u) << "the game over took the tap";
}

TEST_F(RoundTest, TheResultShowsScoreAndBestAndAnswersQuitFromItsThirtySecondFrame) {
    StandInGame::Installed installed(kOddPictureOut);
    // The best is stored before the round starts, and 7 is below it, so the result must show 12
    // and leave the stored value alone.
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_ONE_HIGHSCORE", 12);
    StandInGame* round = enterRound(kOddPictureOut);
    engine::Scene* hubScene = sceneAt(1);
    skipCountDown();
    round->setScore(7);
    round->finishNow();
    h.stepSeconds(0.5f);  // the panel has grown in
    tapPicture("ok1.png");
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 7);
    EXPECT_EQ(result->getBest(), 12);
    EXPECT_EQ(result->getCoins(), 6) << "(int)(7 x 50 / 54)";
    EXPECT_EQ(result->getGameId(), kOddPictureOut);
    EXPECT_EQ(digits(result->getScoreLabel()), std::vector<int>{7});
    // The first glyph sits 15 to the left for each digit: -15 for the one digit of 7, -30 for the
    // two of 12. With the label itself at half the panel's width, the number stays in the middle
    // whatever its length.
    EXPECT_FLOAT_EQ(result->getScoreLabel()->getGlyphs().at(0)->getPositionX(), -15) << "centred";
    EXPECT_EQ(digits(result->getBestLabel()), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(result->getBestLabel()->getGlyphs().at(0)->getPositionX(), -30) << "centred";
    EXPECT_FLOAT_EQ(result->getScoreLabel()->getPositionX(), result->getPanel()->getContentSize().width / 2);
    EXPECT_FALSE(result->getCoinLabel()->isVisible()) << "the coins are never shown";
    // The search finds hidden sprites too, so the gem must exist and be invisible; the null check
    // comes first because the second half dereferences it.
    EXPECT_TRUE(h.findSpriteByFile(common("gem2.png")) && !h.findSpriteByFile(common("gem2.png"))->isVisible());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ONE_HIGHSCORE"), 12) << "7 is no best";

    // The OK tap may have clicked already, so the early quit is held against the count so far and
    // not against zero.
    const size_t clicks = effects("button.wav");
    h.step(18);
    tapPicture("quit1.png");  // frames 19 and 20
    EXPECT_EQ(h.findFirst<MiniGameResult>(), result) << "too early: it stays";
    EXPECT_EQ(effects("button.wav"), clicks) << "and gives no sound";
    h.step(18);
    tapPicture("quit1.png");  // frames 39 and 40
    h.step();
    ASSERT_EQ(depth(), 2u) << "the game popped, the hub replaced";
    EXPECT_EQ(sceneAt(0), opener);
    EXPECT_NE(sceneAt(1), hubScene) << "a new hub";
    EXPECT_NE(hub(), nullptr);
}

TEST_F(RoundTest, ThePauseScreensWaysOutLeaveTheRightStack) {
    StandInGame::Installed installed(kOddPictureOut);
    enum class Way { CLOSE, CLOSE_TWICE, RESTART, QUIT };
    struct Case {
        Way way;
        const char* what;
    };
    const Case cases[] = {{Way::CLOSE, "close"},
                          {Way::CLOSE_TWICE, "close twice within 0.5 s"},
                          {Way::RESTART, "restart"},
                          {Way::QUIT, "quit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInGame* round = enterRound(kOddPictureOut);
        engine::Scene* hubScene = sceneAt(1);
        engine::Scene* gameScene = sceneAt(2);
        skipCountDown();
        // Restart and quit drop the game's scene, so the test holds its own reference to the round
        // until the matching release() at the end of the pass.
        round->retain();
        // Ten frames of play give the round a count above zero to stand still at and later resume
        // from.
        h.step(10);
        tapPicture("pause1.png");
        h.step();
        const int played = round->getFramesPlayed();
        ASSERT_EQ(depth(), 4u) << "the pause screen over the game";
        EXPECT_NE(h.findFirst<MiniGamePause>(), nullptr);
        EXPECT_TRUE(round->getHud()->getIsPaused());
        EXPECT_EQ(audioCalls("stopAllEffects") > 0, true);
        h.step(30);
        EXPECT_EQ(round->getFramesPlayed(), played) << "the covered round stands still";

        switch (c.way) {
        case Way::CLOSE:
        case Way::CLOSE_TWICE:
            tapPicture("x1.png");
            // The second tap falls while the first close is still under way. If it popped again,
            // the game would go as well and the depth would be 2, not 3.
            if (c.way == Way::CLOSE_TWICE) {
                h.stepSeconds(0.2f);
                tapPicture("x1.png");
            }
            h.stepSeconds(0.6f);
            ASSERT_EQ(depth(), 3u) << "popped once";
            EXPECT_EQ(sceneAt(2), gameScene) << "the same round";
            EXPECT_EQ(callsOf("showAD").back().arg(0), "true") << "the banner asked for again";
            h.step(5);
            EXPECT_GT(round->getFramesPlayed(), played) << "it resumes where it stood";
            break;
        case Way::RESTART:
            tapPicture("re1.png");
            // The depth drops from 4 to 3 with a different scene at index 2: the pause screen is
            // gone and the new round stands where the old one stood, over the same hub.
            h.step();
            ASSERT_EQ(depth(), 3u);
            EXPECT_EQ(sceneAt(1), hubScene) << "the hub stays";
            EXPECT_NE(sceneAt(2), gameScene) << "a new round";
            ASSERT_NE(game(), nullptr);
            EXPECT_EQ(game()->getState(), -1);
            EXPECT_NE(h.findFirst<MiniGameCountDownLayer>(), nullptr) << "with its count-down";
            break;
        case Way::QUIT:
            tapPicture("quit1.png");
            h.step();
            ASSERT_EQ(depth(), 2u);
            EXPECT_EQ(sceneAt(0), opener);
            EXPECT_NE(sceneAt(1), hubScene) << "a new hub";
            break;
        }
        round->release();
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(RoundTest, ARoundPlayedFromTheHubStoresItsBestAndReturnsToANewHub) {
    StandInGame::Installed installed(kOddPictureOut, 300, 1);
    openHub();
    h.tapNode(cell(kOddPictureOut));
    h.step();
    ASSERT_EQ(depth(), 3u) << "the pre-game screen over the hub";
    MiniGameReminder* reminder = h.findFirst<MiniGameReminder>();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(globle_GameId, kOddPictureOut);
    EXPECT_TRUE(h.findSpriteByFile(common("name6.png")));
    EXPECT_TRUE(h.findSpriteByFile(common("remind6.png")));
    tapPicture("start.png");
    // The depth is 3 both before and after this wait, so the game replaced the pre-game screen and
    // was not pushed on top of it.
    h.stepSeconds(0.6f);
    ASSERT_NE(game(), nullptr) << "the game took the pre-game screen's place";
    EXPECT_EQ(depth(), 3u);
    skipCountDown();
    // Each tap scores one point, and 27 is half the full score of 54, so the coins come to 27 x 50
    // / 54 = 25 exactly.
    for (int i = 0; i < 27; ++i) h.tap({320, 300});
    // Nothing here calls finishNow(): the round has to run out by itself, within 400 frames of the
    // last tap.
    ASSERT_TRUE(h.stepUntil([this] { return h.findFirst<MiniGameGameOver>() != nullptr; }, 400));
    EXPECT_EQ(game()->getScore(), 27);
    tapPicture("ok1.png");
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getCoins(), 25);
    EXPECT_EQ(result->getBest(), 27);
    // Reading the store again drops what was only held in memory, so the 27 checked next must have
    // been written out.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_ONE_HIGHSCORE"), 27) << "stored at once";
    // Passes the result's 32-frame wait, before which its quit does nothing.
    h.step(40);
    tapPicture("quit1.png");
    h.step();
    ASSERT_EQ(depth(), 2u);
    tapPicture("guanbi1.png");
    h.stepSeconds(0.7f);
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(h.runningScene(), opener) << "the new hub's close returns to the scene that opened the first";
}

TEST_F(RoundTest, TheResultsQuitAnswersFromTheThirtySecondFrameOn) {
    StandInGame::Installed installed(kOddPictureOut);
    // Both sides of the limit are tried: calls after 30 and 31 frames leave the depth at 3, and
    // the call after 32 brings it to 2.
    for (int frames : {30, 31, 32}) {
        SCOPED_TRACE(frames);
        MiniGameResult* result = resultOverRound(3, 2, 5);
        ASSERT_NE(result, nullptr);
        h.step(frames);
        // Called directly because a tap takes two frames of its own and could not hit an exact
        // frame.
        result->Quit(nullptr);
        h.step();
        EXPECT_EQ(depth(), frames < 32 ? 3u : 2u);
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(RoundTest, TheResultsUnusedRestartCreditsTheCoinsOnceAndStartsANewRound) {
    StandInGame::Installed installed(kOddPictureOut);
    engine::UserDefault::getInstance()->setIntegerForKey("My_Coins", 100);
    MiniGameResult* result = resultOverRound(27, 25, 30);
    engine::Scene* gameScene = sceneAt(2);
    ASSERT_NE(result, nullptr);
    // 20 frames are short of the 32 needed, so this first call must change neither the scene nor
    // the coins. The second comes after about 41 and is the one that counts.
    h.step(20);
    result->Restart(nullptr);
    h.step();
    EXPECT_EQ(sceneAt(2), gameScene) << "too early";
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("My_Coins"), 100);
    h.step(20);
    // Cleared just before the call that counts, so the list compared below holds only what that
    // call sent: one notification for one credit.
    h.clearNotifications();
    result->Restart(nullptr);
    h.step();
    EXPECT_NE(sceneAt(2), gameScene) << "a new round of the same game";
    EXPECT_NE(game(), nullptr);
    EXPECT_EQ(getCoin, 25);
    engine::UserDefault::getInstance()->reload();
    // 100 + 25. A credit from the early call as well would have given 150.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("My_Coins"), 125) << "credited and flushed";
    EXPECT_EQ(h.notifications(), std::vector<std::string>{"NOTIFICATION_COINS_NUM_CHANGE"});
    // This is a global that outlives the test, so it is put back for the tests that run after it.
    getCoin = 0;
}

// A balance near the top of the coin range takes the round's coins without wrapping negative.
TEST_F(RoundTest, TheResultsCreditStopsAtTheLargestBalance) {
    StandInGame::Installed installed(kOddPictureOut);
    // Ten below the limit with 25 to add: a plain sum would pass the largest int by 15, so the
    // balance has to stop at that largest value and lose the rest.
    engine::UserDefault::getInstance()->setIntegerForKey("My_Coins", std::numeric_limits<int>::max() - 10);
    MiniGameResult* result = resultOverRound(27, 25, 30);
    ASSERT_NE(result, nullptr);
    h.step(40);
    result->Restart(nullptr);
    h.step();
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("My_Coins"), std::numeric_limits<int>::max());
    getCoin = 0;
}

} // namespace
