// The bonus box game: where the boxes stand and which one wins, a won game with and without a
// prop record, a lost game, Done's timing, the scenes Done leaves, the back key, and a box game
// that is built and given back without ever running.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "legacy/boxgame/MiniGameBoxScene.h"
#include "minigames/framework/MiniGamePropInfo.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "tests/ui/WidgetTestKit.h"

namespace {

// The fixture puts this key into the prop record and propStored() reads the same key back, so a
// win is checked through the stored flag itself.
const char* kPropKey = "PROP_HAIRPIN_WON";

class BoxGameTest : public uitest::WidgetTest {
protected:
    // The test framework builds a fresh fixture for each test, so a test starts with this prop
    // record in the shared service unless its own body clears it.
    BoxGameTest() {
        MiniGameSharedService::getGameInstance()->setPropInfoNode(
            MiniGamePropInfo::create("prop_hairpin.png", kPropKey));
    }
    // The service instance is shared between tests, so a record left here would still be set when
    // the next fixture is built.
    ~BoxGameTest() override { MiniGameSharedService::getGameInstance()->clearPropInfoNode(); }

    // Pushes a box game over `under` (another pushed screen) and lets the panel grow in.
    MiniGameBoxScene* open(int boxes) {
        // Kept in the field so that a test can compare it with the running scene once the box game
        // has been popped.
        under = engine::Scene::create();
        h.pushScene(under);
        h.step();
        engine::Scene* boxScene = MiniGameBoxScene::scene(boxes);
        EXPECT_NE(boxScene, nullptr);
        h.pushScene(boxScene);
        h.step(20);
        return h.findFirst<MiniGameBoxScene>();
    }
    // Boxes are looked up by tag, not by position in the list; the tags start at 10, so the second
    // box is 11. An unknown tag gives null, which playTo() turns into a failed assertion.
    engine::MenuItem* box(MiniGameBoxScene* game, int tag) {
        for (engine::MenuItem* item : game->getBoxes())
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    // Taps the box of `tag` and plays the opening, the result and the wait up to Done.
    void playTo(MiniGameBoxScene* game, int tag) {
        engine::MenuItem* chosen = box(game, tag);
        // An ASSERT in a void helper returns from the helper alone: the test is marked failed, but
        // the caller's next lines still run.
        ASSERT_NE(chosen, nullptr);
        h.tapNode(chosen);
        // Returns with the opening just begun. The caller steps kOpeningFrames, kResultFrames and
        // kWaitFrames itself, which lets it check the states in between.
        ASSERT_EQ(game->getState(), MiniGameBoxScene::kOpening);
    }
    static bool propStored() {
        engine::UserDefault::getInstance()->reload();
        // The default is false, so a key that was never written and one stored as false give the
        // same answer.
        return engine::UserDefault::getInstance()->getBoolForKey(kPropKey, false);
    }
    // Null until open() or a test sets it.
    engine::Scene* under = nullptr;
};

TEST_F(BoxGameTest, BoxesStandAtTheirSharesOfThePanelAndTheWinnerIsOneOfThem) {
    struct Case {
        int boxes;
        std::vector<double> xShares;
    };
    // Shares are fractions of the panel's content width: with three boxes on a panel 400 wide, the
    // centres would be expected at x 100, 200 and 300.
    const Case cases[] = {{1, {0.5}}, {2, {0.3, 0.7}}, {3, {0.25, 0.5, 0.75}}};
    for (const Case& c : cases) {
        std::vector<int> winners;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::to_string(c.boxes) + " boxes, seed " + std::to_string(seed));
            // Seeded before the scene is built, so the draw of the winner is repeatable for each
            // seed.
            engine::Random::instance().seed(seed);
            // Without this, a winner's number logged for an earlier seed could satisfy the log
            // check below.
            h.clearLog();
            engine::Scene* boxScene = MiniGameBoxScene::scene(c.boxes);
            ASSERT_NE(boxScene, nullptr);
            h.pushScene(boxScene);
            h.step();
            auto* game = h.findFirst<MiniGameBoxScene>();
            ASSERT_NE(game, nullptr);
            const engine::Size panel = game->getPanel()->getContentSize();
            // Fatal on a mismatch, because the loop below indexes both lists by the same i.
            ASSERT_EQ(game->getBoxes().size(), c.xShares.size());
            for (size_t i = 0; i < c.xShares.size(); ++i) {
                engine::MenuItem* item = game->getBoxes().at(i);
                EXPECT_EQ(item->getTag(), 10 + static_cast<int>(i));
                EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
                EXPECT_FLOAT_EQ(item->getPosition().x, static_cast<float>(c.xShares[i] * panel.width));
                EXPECT_FLOAT_EQ(item->getPosition().y, static_cast<float>(0.3 * panel.height));
            }
            const int winner = game->getWinningTag();
            EXPECT_GE(winner, 10);
            // The upper bound is exclusive: three boxes allow tags 10, 11 and 12, while a single
            // box leaves 10 as the sole possible winner.
            EXPECT_LT(winner, 10 + c.boxes);
            EXPECT_TRUE(h.logContains(std::to_string(winner)));
            winners.push_back(winner);
            // Popped before the next seed, so findFirst() cannot return this round's game again.
            h.popScene();
            h.step();
        }
        if (c.boxes > 1) {
            // Over a dozen seeds every box wins at least once.
            for (int tag = 10; tag < 10 + c.boxes; ++tag)
                EXPECT_NE(std::find(winners.begin(), winners.end(), tag), winners.end()) << tag;
        }
    }
}

TEST_F(BoxGameTest, AWonGameShowsAndStoresThePropAndDoneLeavesOnlyItsOwnScene) {
    MiniGameBoxScene* game = open(3);
    ASSERT_NE(game, nullptr);
    // Three scenes: the one already on the stack, `under`, and the box game.
    ASSERT_EQ(h.stackDepth(), 3u);
    EXPECT_FALSE(game->getDoneMenu()->isVisible());
    playTo(game, game->getWinningTag());
    // The outcome is already settled at the tap, before the opening has played.
    EXPECT_TRUE(game->getIsWon());
    EXPECT_EQ(h.findSpritesByFile("MiniGames/UICommon/xz1.png").size(), 1u) << "the other boxes are gone";

    h.step(MiniGameBoxScene::kOpeningFrames);
    EXPECT_EQ(game->getState(), MiniGameBoxScene::kResultShown);
    h.step(MiniGameBoxScene::kResultFrames);
    EXPECT_EQ(game->getState(), MiniGameBoxScene::kWaiting);
    EXPECT_TRUE(propStored()) << "stored as the result shows, before Done";
    EXPECT_NE(h.findSpriteByFile("MiniGames/UICommon/congrat.png"), nullptr);
    EXPECT_NE(h.findSpriteByFile("MiniGames/UICommon/xz5.png"), nullptr) << "the five-frame opening";
    engine::Sprite* prop = h.findSpriteByFile("MiniGames/UICommon/prop_hairpin.png");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getLocalZOrder(), 2);

    // Done shows but stays disabled for 120 frames.
    EXPECT_TRUE(game->getDoneMenu()->isVisible());
    engine::Sprite* done = h.findSpriteByFile("MiniGames/UICommon/done1.png");
    ASSERT_NE(done, nullptr);
    // A tap 100 frames into the wait must be ignored, so the depth stays 3. The full kWaitFrames
    // stepped after it then carries the game past the end of the wait, whatever part had already
    // elapsed.
    h.step(100);
    h.tapNode(done);
    EXPECT_EQ(h.stackDepth(), 3u);
    h.step(MiniGameBoxScene::kWaitFrames);
    EXPECT_EQ(game->getState(), MiniGameBoxScene::kDoneAllowed);
    EXPECT_FLOAT_EQ(prop->getScale(), 1.0f);
    h.tapNode(done);
    h.step();
    EXPECT_EQ(h.stackDepth(), 2u);
    EXPECT_EQ(h.runningScene(), under);
}

TEST_F(BoxGameTest, ALostGameShowsSorryStoresNothingAndPopsItsOwnScene) {
    engine::Random::instance().seed(7);
    MiniGameBoxScene* game = open(2);
    ASSERT_NE(game, nullptr);
    // Picks the losing box of the two whichever one won: winner 10 gives 11, winner 11 gives 10.
    playTo(game, game->getWinningTag() == 10 ? 11 : 10);
    EXPECT_FALSE(game->getIsWon());
    h.step(MiniGameBoxScene::kOpeningFrames + MiniGameBoxScene::kResultFrames);
    EXPECT_NE(h.findSpriteByFile("MiniGames/UICommon/sorry.png"), nullptr);
    EXPECT_NE(h.findSpriteByFile("MiniGames/UICommon/xz3.png"), nullptr) << "three frames, no more";
    EXPECT_EQ(h.findSpriteByFile("MiniGames/UICommon/prop_hairpin.png"), nullptr);
    EXPECT_FALSE(propStored());
    h.step(MiniGameBoxScene::kWaitFrames);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/done1.png"));
    h.step();
    EXPECT_EQ(h.stackDepth(), 2u);
    EXPECT_EQ(h.runningScene(), under);
}

TEST_F(BoxGameTest, ADoneWhileAnotherScreenIsOnTopPopsNothing) {
    MiniGameBoxScene* game = open(1);
    ASSERT_NE(game, nullptr);
    // Holds a reference for the rest of the test, since DoneProcess() is called on this pointer
    // directly further down.
    engine::RefGuard keep(game);
    playTo(game, 10);
    h.step(MiniGameBoxScene::kOpeningFrames + MiniGameBoxScene::kResultFrames + MiniGameBoxScene::kWaitFrames);
    ASSERT_EQ(game->getState(), MiniGameBoxScene::kDoneAllowed);
    // Something pushed over the box game: its Done must not take that screen away.
    engine::Scene* over = engine::Scene::create();
    h.pushScene(over);
    h.step();
    // Called directly because another screen now covers the Done button. The depth of 4 below is
    // the three scenes from open() plus `over`.
    game->DoneProcess(nullptr);
    h.step();
    EXPECT_EQ(h.stackDepth(), 4u);
    EXPECT_EQ(h.runningScene(), over);
    EXPECT_TRUE(h.logContains("no scene is popped"));
}

TEST_F(BoxGameTest, AWinWithoutAPropRecordShowsNoPrizeStoresNothingAndStillLeaves) {
    // Must come before open(), as the fixture's constructor has already set a record.
    MiniGameSharedService::getGameInstance()->clearPropInfoNode();
    MiniGameBoxScene* game = open(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getWinningTag(), 10);
    playTo(game, 10);
    h.step(MiniGameBoxScene::kOpeningFrames + MiniGameBoxScene::kResultFrames);
    EXPECT_TRUE(h.logContains("without a prop record"));
    EXPECT_NE(h.findSpriteByFile("MiniGames/UICommon/congrat.png"), nullptr);
    EXPECT_FALSE(propStored());
    h.step(MiniGameBoxScene::kWaitFrames);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/done1.png"));
    h.step();
    EXPECT_EQ(h.stackDepth(), 2u);
}

TEST_F(BoxGameTest, TheBackKeyDoesNothingAndTheBannerIsHidden) {
    MiniGameBoxScene* game = open(3);
    ASSERT_NE(game, nullptr);
    // Checks the first recorded showAD call, whose argument must be false for a hidden banner.
    EXPECT_EQ(testkit::JavaCallLog::callsOf("PXJni", "showAD").at(0).arg(0), "false");
    h.pressBack();
    EXPECT_EQ(javaCalls("showExitConfirmDlg"), 0u);
    EXPECT_EQ(h.stackDepth(), 3u);
    EXPECT_EQ(game->getState(), MiniGameBoxScene::kChoosing);
}

TEST_F(BoxGameTest, ABoxGameBuiltAndNeverRunIsGivenBackCleanly) {
    // Its backdrop's touch listener was never registered with a running dispatcher: releasing
    // it must neither touch freed memory nor disturb the screen that is running.
    engine::Scene* boxScene = MiniGameBoxScene::scene(3);
    ASSERT_NE(boxScene, nullptr);
    // The scene was not pushed, so draining the pool drops the reference that creation left there
    // and the scene is destroyed here, before any frame has run.
    engine::AutoreleasePool::current().clear();
    under = engine::Scene::create();
    h.pushScene(under);
    h.step(3);
    EXPECT_EQ(h.runningScene(), under);
    // A second one, built while a scene runs and dropped before its first frame.
    ASSERT_NE(MiniGameBoxScene::scene(2), nullptr);
    // Stepping frames gives the pool a chance to drain and release the second, unpushed scene
    // while `under` is running.
    h.step(3);
    // The starting scene and `under`; neither box game was added to the stack.
    EXPECT_EQ(h.stackDepth(), 2u);
    EXPECT_EQ(h.findFirst<MiniGameBoxScene>(), nullptr);
}

} // namespace
