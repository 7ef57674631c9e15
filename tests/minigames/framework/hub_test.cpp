// The hub and its grid, and the pre-game screen, against the Java stand-ins: where the cells
// sit on a 640 x 960 and a taller window, what a tap and a drag select, the close button, the
// prop record, games that have not joined, and the start button's one switch to the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGamePause.h"
#include "minigames/framework/MiniGamePropInfo.h"
#include "minigames/framework/MiniGameReminder.h"
#include "minigames/framework/MiniGameResult.h"
#include "engine/platform/UserDefault.h"
#include "tests/minigames/support/HubRound.h"
#include "tests/minigames/support/MiniGameTestKit.h"

namespace {

using engine::Size;
using engine::Vec2;
using minigametest::StandInGame;

// Opens the hub over an opener scene and plays it by taps and drags, checking the scene stack, the
// sounds, the log and the recorded Java calls. The stack is the main measure: depth 1 is the
// opener alone, 2 is the hub over it, and 3 is a pre-game screen or a game over the hub. The
// chosen game travels in the global globle_GameId and the round's coins in the global getCoin, so
// tests set these before the screen that reads them. Timed switches are tested by stepping to just
// before and just after the expected moment. The common() helper builds the path by which a
// picture is found on screen.
std::string common(const char* file) { return std::string("MiniGames/UICommon/") + file; }

// Takes the design size as a parameter so that one layout check can serve windows of different
// heights.
class HubTest : public minigametest::MiniGameTest {
protected:
    explicit HubTest(Size design = {640, 960}) : minigametest::MiniGameTest(design) {}

    // Each cell's anchor point (its top centre) in the container, by game id.
    void expectCellsAt(float height) {
        MiniGameScrollView* view = grid();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getCellCount(), 9);
        EXPECT_EQ(view->getCellSize(), Size(304, 304)) << "152 x 152 at 640 / 320";
        EXPECT_EQ(view->getViewSize(), Size(640, height));
        // These values already hold the bottom margin of a 960 window, 0.2 x 960 = 192. The check
        // below takes 192 off and adds the margin of the actual height: row 0 sits at 1712 on a
        // 960 window and at 1712 - 192 + 227.2 = 1747.2 on one of 1136.
        const float tops[] = {1712, 1408, 1104, 800, 496};  // (5 - row) x 304, before the bottom margin
        for (int id = 1; id <= 9; ++id) {
            SCOPED_TRACE(id);
            engine::MenuItem* item = cell(id);
            ASSERT_NE(item, nullptr);
            // Ids fill the rows from the left, two to a row: id 4 is row 1, column 1, and id 9
            // stands alone in row 4, column 0. The two column positions lie one cell width of 304
            // apart.
            const int row = (id - 1) / 2, column = (id - 1) % 2;
            EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 1));
            EXPECT_NEAR(item->getPositionX(), column == 0 ? 164.8f : 468.8f, 1e-3);
            EXPECT_NEAR(item->getPositionY(), tops[row] - 192 + 0.2f * height, 1e-3);
            EXPECT_TRUE(h.findSpriteByFile(common(("game" + std::to_string(id) + ".png").c_str()), item));
        }
        EXPECT_EQ(view->getContainer()->getContentSize().height, 6 * 304) << "one cell taller than its rows";
        // The offset is negative when the content is taller than the view: 960 - 1824 = -864, or
        // 1136 - 1824 = -688 on the taller window. The grid therefore opens on its first row.
        EXPECT_NEAR(view->getContentOffset().y, height - 6 * 304, 1e-3) << "its top meets the view's top";
        EXPECT_TRUE(view->isScrollEnabled());
    }
};

class TallHubTest : public HubTest {
protected:
    TallHubTest() : HubTest({640, 1136}) {}
};

TEST_F(HubTest, NineCellsTwoToARowOnA640By960Window) {
    openHub();
    expectCellsAt(960);
    EXPECT_EQ(javaCalls("showMCAdStickee"), 1u);
    EXPECT_EQ(callsOf("showMCAdStickee").front().arg(0), "false");
    EXPECT_EQ(callsOf("showMCAdStickee").front().arg(1), "1");
    EXPECT_EQ(callsOf("showAD").back().arg(0), "false");
    ASSERT_NE(hub()->getCoinCounter(), nullptr);
    EXPECT_FALSE(hub()->getCoinCounter()->isVisible()) << "the coin counter stays hidden";
    // Ten more frames would reveal a grid that is built again on later frames.
    h.step(10);
    EXPECT_EQ(h.findAll([](engine::Node* n) { return dynamic_cast<MiniGameScrollView*>(n) != nullptr; }).size(), 1u)
        << "the grid opens on the first frame only";
}

TEST_F(TallHubTest, TheCellsKeepTheirRowsOnATallerWindow) {
    openHub();
    expectCellsAt(1136);
}

TEST_F(HubTest, ContentThatFitsDoesNotScrollButItsCellsWork) {
    StandInGame::Installed installed(1);
    // The hub is pushed by hand here because the cell count has to be set after the scene is made
    // and before its first frame, which is when the grid is built.
    opener = engine::Scene::create();
    show(opener);
    engine::Scene* hubScene = MiniGameMainPage::scene(4, true);
    h.pushScene(hubScene);
    h.findFirst<MiniGameMainPage>(hubScene)->setCellCount(2);  // one row: 608 of 960 units
    h.step(2);
    ASSERT_NE(grid(), nullptr);
    EXPECT_FALSE(grid()->isScrollEnabled());
    const float before = grid()->getContentOffset().y;
    // The drag starts 200 units below the middle of cell 2. A cell reaches only 152 units from its
    // middle, so the drag begins off the cell and tests scrolling alone.
    h.drag(h.worldCenter(cell(2)) + Vec2(0, -200), h.worldCenter(cell(2)) + Vec2(0, -100));
    EXPECT_EQ(grid()->getContentOffset().y, before) << "no scrolling";
    h.tapNode(cell(1));
    h.step();
    EXPECT_NE(h.findFirst<MiniGameReminder>(), nullptr) << "the cell still answers";
}

TEST_F(HubTest, ADragOfFiveUnitsStillSelectsSixDoesNotAndTheCellsComeBack) {
    StandInGame::Installed installed(3);
    struct Case {
        float distance;
        bool selects;
    };
    // Both directions are tried at the limit itself and one unit past it, so the rule is more than
    // 5, not 5 or more.
    for (const Case c : {Case{5, true}, Case{-5, true}, Case{6, false}, Case{-6, false}}) {
        SCOPED_TRACE(c.distance);
        openHub();
        MiniGameScrollView* view = grid();
        engine::MenuItem* item = cell(3);
        ASSERT_NE(item, nullptr);
        const Vec2 from = h.worldCenter(item);
        h.touchDown(from);
        // The way is split into two moves. For a distance of 6 each move is only 3, so the cells
        // are disabled by the total distance since the touch began and not by the size of a single
        // move.
        h.touchMove(from + Vec2(0, c.distance / 2));
        h.touchMove(from + Vec2(0, c.distance));
        EXPECT_EQ(view->getCellMenu()->isEnabled(), c.selects) << "disabled once the content moved more than 5";
        EXPECT_EQ(item->isEnabled(), c.selects);
        h.touchUp(from + Vec2(0, c.distance));
        EXPECT_TRUE(view->getCellMenu()->isEnabled()) << "enabled again after the lift";
        EXPECT_TRUE(item->isEnabled());
        h.step();
        EXPECT_EQ(h.findFirst<MiniGameReminder>() != nullptr, c.selects);
        while (depth() > 1) h.popScene();
        // A frame is stepped after the pops so that the next case opens its hub from a settled
        // stack.
        h.step();
    }
}

TEST_F(HubTest, CloseTwicePopsTheHubOnceAndTheOpenerResumesAsItWas) {
    openHub();
    engine::Node* openerLayer = opener->childrenInOrder().front();
    engine::MenuItemImage* close = hub()->getCloseButton();
    ASSERT_NE(close, nullptr);
    // The first tap disables the button at once, but the hub is popped only after a delay. The
    // second tap falls inside that delay and must neither click nor pop again.
    h.tapNode(close);
    EXPECT_FALSE(close->isEnabled());
    h.stepSeconds(0.3f);
    h.tapNode(close);
    EXPECT_EQ(effects("button.wav"), 1u) << "the second tap does nothing";
    // About 0.5 s after the first tap the hub is still there, and at about 0.7 s it is gone.
    h.stepSeconds(0.2f);
    EXPECT_EQ(depth(), 2u) << "0.6 s after the first tap";
    h.stepSeconds(0.2f);
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(h.runningScene(), opener);
    EXPECT_EQ(opener->childrenInOrder().front(), openerLayer) << "untouched";
    // A second pop left over from the second tap would show within this second.
    h.stepSeconds(1);
    EXPECT_EQ(depth(), 1u) << "popped once";
}

TEST_F(HubTest, TheHubFromAStorySceneClearsThePropRecordAndTheTitlesKeepsIt) {
    MiniGameSharedService* service = MiniGameSharedService::getGameInstance();
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "(4, true)" : "(4, false)");
        service->setPropInfoNode(MiniGamePropInfo::create("prop.png", "PROP_KEY"));
        // Building the scene is enough to clear the record; it is never pushed here. The record is
        // set afresh in each round, and the clearing case comes last, so the shared service is
        // left without one.
        MiniGameMainPage::scene(4, keep);
        EXPECT_EQ(service->getPropInfoNode() != nullptr, keep);
    }
}

class HubCellsTest : public minigametest::HubRoundTest {};

TEST_F(HubCellsTest, EveryCellOpensThePreGameScreenOfItsGame) {
    for (int id = MiniGameTable::kFirstId; id <= MiniGameTable::kLastId; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(MiniGameTable::isAvailable(id));
        openHub();
        // Five rows of 304 units are taller than the window, so the lower cells have to be
        // scrolled into view before a tap can reach them.
        bringCellIntoView(id);
        ASSERT_NE(cell(id), nullptr);
        h.tapNode(cell(id));
        h.step();
        EXPECT_EQ(depth(), 3u) << "the pre-game screen over the hub";
        // The tap has to store the id in the global, because the pre-game screen takes its game
        // from there.
        EXPECT_EQ(globle_GameId, id);
        EXPECT_TRUE(h.findSpriteByFile(common(("name" + std::to_string(id) + ".png").c_str())));
        while (depth() > 1) h.popScene();
        h.step();
        reset();
    }
}

TEST_F(HubTest, ThePreGameScreenShowsTheChosenGameAndSwitchesOnceHalfASecondAfterStart) {
    StandInGame::Installed installed(5);
    openHub();
    globle_GameId = 5;
    // The argument and the global differ on purpose: the pictures of game 5 must appear, and the
    // name of game 8 must not.
    h.pushScene(MiniGameReminder::scene(8));  // the number given is not read
    h.step();
    EXPECT_TRUE(h.findSpriteByFile(common("name5.png")));
    EXPECT_TRUE(h.findSpriteByFile(common("remind5.png")));
    EXPECT_FALSE(h.findSpriteByFile(common("name8.png")));
    engine::Scene* reminderScene = h.runningScene();
    const size_t clicks = effects("button.wav");
    h.tapNode(h.findSpriteByFile(common("start.png")));
    h.stepSeconds(0.2f);
    h.tapNode(h.findSpriteByFile(common("start.png")));
    EXPECT_EQ(effects("button.wav"), clicks + 2) << "each tap clicks";
    // The clock runs from the first tap: 0.2 + 0.25 = 0.45 s is too early, and 0.55 s is past the
    // switch. Had the second tap restarted the delay, the game would not appear before 0.7 s.
    h.stepSeconds(0.25f);
    EXPECT_EQ(h.runningScene(), reminderScene) << "not before 0.5 s";
    h.stepSeconds(0.1f);
    ASSERT_NE(game(), nullptr);
    // The depth stays at 3 because the game replaces the pre-game screen. Pushing it would give 4
    // and leave the old screen beneath the game.
    EXPECT_EQ(depth(), 3u) << "the game directly over the hub";
    EXPECT_NE(h.findFirst<MiniGameMainPage>(sceneAt(1)), nullptr);
    engine::Scene* round = h.runningScene();
    h.stepSeconds(1);
    EXPECT_EQ(h.runningScene(), round) << "switched once";
}

TEST_F(HubTest, AGameIdOutsideOneToNineBuildsNoSceneAndThePreGameScreenStays) {
    // The ids are the neighbours of both ends of the range, and -1, the value globle_GameId has
    // before a game is picked.
    for (int id : {0, 10, -1}) {
        SCOPED_TRACE(id);
        openHub();
        globle_GameId = id;
        h.pushScene(MiniGameReminder::scene(id));
        h.step();
        engine::Scene* reminderScene = h.runningScene();
        h.tapNode(h.findSpriteByFile(common("start.png")));
        // One second is well past the half-second delay of the start button, so the switch has
        // been tried and refused by then.
        h.stepSeconds(1);
        EXPECT_EQ(h.runningScene(), reminderScene);
        EXPECT_TRUE(h.logContains("there is no game " + std::to_string(id)));
        EXPECT_FALSE(MiniGameTable::replaceRunningScene(id));
        while (depth() > 1) h.popScene();
        h.step();
    }
}

TEST_F(HubTest, TheBackKeyOnEveryMiniGameScreenAsksForTheExitDialogAndLeavesNothing) {
    StandInGame::Installed installed(6);
    openHub();
    globle_GameId = 6;
    // The scenes are given as functions so that each is built only when it is about to be pushed.
    struct Case {
        const char* what;
        std::function<engine::Scene*()> make;
    };
    const Case cases[] = {
        {"hub", [] { return MiniGameMainPage::scene(4, true); }},
        {"pre-game screen", [] { return MiniGameReminder::scene(6); }},
        {"game", [] { return MiniGameTable::createScene(6); }},
        {"pause screen", [] { return MiniGamePause::scene(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded calls are cleared for each screen, so the count of one below belongs to
        // that screen alone.
        testkit::JavaCallLog::clearCalls();
        h.pushScene(c.make());
        h.step();
        // The screens are not popped between cases, so the stack grows by one each time and the
        // depth is compared with its value just before the key.
        const size_t before = depth();
        h.pressBack();
        EXPECT_EQ(javaCalls("showExitConfirmDlg"), 1u);
        EXPECT_EQ(depth(), before) << "the back key leaves no screen";
    }
}

TEST_F(HubTest, CreditedCoinsFlyInAndUntilTheyAreCountedTheHubTakesNoTap) {
    StandInGame::Installed installed(2);
    // The stored total of 130 already includes the 30 coins of the round. The hub therefore starts
    // its display at 130 - 30 = 100 and counts up to the stored number. The three values are set
    // before the hub opens because its first state depends on them.
    engine::UserDefault::getInstance()->setIntegerForKey("My_Coins", 130);
    getCoin = 30;
    globle_GameId = 2;
    openHub();
    MiniGameMainPage* page = hub();
    EXPECT_FALSE(page->areCoinsSettled());
    EXPECT_EQ(page->getShownCoins(), 100) << "the count starts without the round's coins";
    EXPECT_TRUE(h.findSpriteByFile(common("jinbi1.png"), cell(2))) << "the played game's cell shows a coin";
    // Both taps come while the coins are still being counted. The depth of 2 shows that neither
    // had an effect, and the close button must remain enabled so that it works afterwards.
    h.tapNode(cell(1));
    h.tapNode(page->getCloseButton());
    h.step();
    EXPECT_EQ(depth(), 2u) << "cells and close wait for the count";
    EXPECT_TRUE(page->getCloseButton()->isEnabled());
    // Steps of 3 every 0.05 s from 0.6 s on: ten steps.
    h.stepSeconds(0.6f + 10 * 0.05f + 0.05f);
    EXPECT_FALSE(h.logContains("gold.plist")) << "the coin's sparkle loaded";
    EXPECT_TRUE(page->areCoinsSettled());
    EXPECT_EQ(page->getShownCoins(), 130);
    // The global has to return to 0, or the next hub would count the same coins again.
    EXPECT_EQ(getCoin, 0) << "counted once";
    EXPECT_FALSE(h.findSpriteByFile(common("jinbi1.png"), page->getTopBarLayer())) << "the flying coin has landed";
    h.tapNode(page->getCloseButton());
    h.stepSeconds(0.7f);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(HubTest, ACancelledDragLeavesTheCellsWorking) {
    StandInGame::Installed installed(3);
    openHub();
    MiniGameScrollView* view = grid();
    engine::MenuItem* item = cell(3);
    const Vec2 from = h.worldCenter(item);
    h.touchDown(from);
    // A move of 20 units is past the limit of 5, so the cells are disabled at this point. A
    // cancelled touch gets no lift, so the cancel itself has to enable them again.
    h.touchMove(from + Vec2(0, 20));
    EXPECT_FALSE(item->isEnabled());
    h.touchCancel(from + Vec2(0, 20));
    EXPECT_TRUE(view->getCellMenu()->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    h.stepSeconds(1);  // the content settles back
    h.tapNode(item);
    h.step();
    EXPECT_NE(h.findFirst<MiniGameReminder>(), nullptr);
}

} // namespace
