// The mini-game kit without the Java side: the random and scale helpers, the anchoring of
// design layers, the asset paths, the digit label, the modal layer, the shared service, and
// the one coin and best-score rule of every round.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGamePropInfo.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "services/SizeDevice.h"
#include "tests/ui/UiTestKit.h"

namespace {

using engine::Size;
using engine::Vec2;

// Checks the helpers that the mini-games share, mostly with tables of cases run through one loop,
// where SCOPED_TRACE or the failure message names the failing row. Plain tests cover what needs no
// window; those that place nodes or send touches use KitTest, which sets the two global window
// sizes to the design size. State that outlives a test, such as the random source, the store's
// write hook and the shared service, is put into a known condition by the test that relies on it.
// Expected numbers are worked out from the sizes and full scores that the cases name.
TEST(CreateRandomInt, StaysInItsRangeForEveryPairOfEnds) {
    struct Case {
        int a, b, low, high;
        const char* what;
    };
    const Case cases[] = {
        {5, 5, 5, 5, "one value"},
        {0, 0, 0, 0, "zero"},
        {1, 3, 1, 3, "never below the lower end"},
        {-96, 192, 0, 192, "a lower end below 0 acts as 0"},
        {3, 1, 1, 3, "ends given the other way round"},
        {0, -1, 0, 0, "b = -1, which would divide by zero"},
        {INT_MIN, INT_MAX, 0, INT_MAX, "the whole int range"},
        {-5, -3, -5, -5, "wholly below 0: the lower end"},
    };
    // A fixed seed makes the 400 draws the same on each run, so a failure can be repeated.
    engine::Random::instance().seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int r = createRandomInt(c.a, c.b);
            ASSERT_GE(r, c.low);
            ASSERT_LE(r, c.high);
            seen.insert(r);
        }
        // Only ranges of up to four values are checked for completeness; 400 draws cannot cover 0
        // to INT_MAX. The subtraction is done in long long so that a wide range cannot overflow
        // int.
        if (static_cast<long long>(c.high) - c.low < 4) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << "every value comes up";
        }
    }
}

TEST(CreateRandomInt, TakesOneDrawOfTheEngineSource) {
    // Three scripted numbers serve three calls, so a call that drew twice, or not at all, would
    // shift the later results. The last one is 10 + 7 % 1 = 10: a range of one value still uses up
    // a draw.
    engine::Random::instance().script({0, 5, 7});
    EXPECT_EQ(createRandomInt(1, 3), 1);  // 1 + 0 % 3
    EXPECT_EQ(createRandomInt(1, 3), 3);  // 1 + 5 % 3
    EXPECT_EQ(createRandomInt(10, 10), 10);
}

TEST(DynamicValue, DoublesTheAuthoringBase) {
    EXPECT_FLOAT_EQ(dynamicValue(73.5f), 147);
    EXPECT_FLOAT_EQ(dynamicValue(-2), -4);
}

// Sets both window-size globals to the design size before the test body runs, because the kit's
// helpers work from globals and not from the scene. The destructor puts 640 x 960 back, so a
// taller window does not leak into later tests.
class KitTest : public uitest::SceneTest {
protected:
    explicit KitTest(Size design = {640, 960}) : uitest::SceneTest(design) {
        kSizeDevice = design;
        kMiniGameSizeDevice = design;
    }
    ~KitTest() override {
        kSizeDevice = Size(640, 960);
        kMiniGameSizeDevice = Size(640, 960);
    }
};

class TallKitTest : public KitTest {
protected:
    TallKitTest() : KitTest({640, 1136}) {}
};

TEST_F(TallKitTest, FillCoversAndFitFitsTheWindow) {
    // On a 640 x 1136 window a 320 x 480 picture needs 640 / 320 = 2 to reach the width and 1136 /
    // 480 = 2.37 to reach the height. Filling takes the larger factor and may cut the sides;
    // fitting takes the smaller.
    EXPECT_NEAR(MiniGameUtil::calculateFillScaleTimes({320, 480}), 1136.0f / 480, 1e-4);
    EXPECT_FLOAT_EQ(MiniGameUtil::calculateFitScaleTimes({320, 480}), 2);
    EXPECT_FLOAT_EQ(MiniGameUtil::calculateFitScaleTimes({0, 480}), 1) << "no size gives scale 1";
}

TEST_F(TallKitTest, EachAnchoringPinsTheFittedLayerToItsEdge) {
    // 200 x 800 fits at 1136 / 800 = 1.42: 284 x 1136 on screen.
    const Size size(200, 800);
    // The height is the tighter side: 640 / 200 = 3.2 against 1136 / 800 = 1.42. The fitted layer
    // is 284 units wide.
    const float s = 1136.0f / 800, w = 200 * s;
    struct Case {
        void (*place)(engine::Node*, const Size&);
        Vec2 position;
        const char* what;
    };
    // Since the layer fills the height exactly, y is 0 for top and bottom alike and only x tells
    // the cases apart: 320 - 142 = 178 in the middle, 640 - 284 = 356 at the right and 0 at the
    // left.
    const Case cases[] = {
        {&MiniGameUtil::scaleLayerToMiddleBottom, {320 - w / 2, 0}, "middle bottom"},
        {&MiniGameUtil::scaleLayerToMiddleTop, {320 - w / 2, 0}, "middle top"},
        {&MiniGameUtil::scaleLayerToLeftTop, {0, 0}, "left top"},
        {&MiniGameUtil::scaleLayerToRightTop, {640 - w, 0}, "right top"},
        {&MiniGameUtil::scaleLayerToLeftbottom, {0, 0}, "left bottom"},
        {&MiniGameUtil::scaleLayerToRightbottom, {640 - w, 0}, "right bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Layer* l = engine::Layer::create();
        c.place(l, size);
        // With the anchor at (0, 0) the position is the layer's lower left corner and scaling
        // grows it up and to the right. The expected positions hold only under this condition.
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
        EXPECT_NEAR(l->getScale(), s, 1e-5);
        EXPECT_NEAR(l->getPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(l->getPosition().y, c.position.y, 1e-3);
    }
    // The first size cannot tell top from bottom, so a layer shorter than the window is needed. It
    // fits at scale 1, limited by its width, and leaves 1136 - 960 = 176 units free below it.
    engine::Layer* short_ = engine::Layer::create();
    MiniGameUtil::scaleLayerToMiddleTop(short_, Size(640, 960));
    EXPECT_FLOAT_EQ(short_->getScale(), 1);
    EXPECT_EQ(short_->getPosition(), Vec2(0, 1136 - 960)) << "a 640 x 960 layer hangs from the top";
}

TEST_F(KitTest, AssetPathsNameTheGamesFoldersAndLiveUntilTheFrameEnds) {
    struct Case {
        const char* (*path)(const char*);
        const char* expected;
    };
    const Case cases[] = {
        {&MiniGameUtil::getUICommonPath, "MiniGames/UICommon/a.png"},
        {&MiniGameUtil::getFindDiffPath, "MiniGames/FindDifferences/a.png"},
        {&MiniGameUtil::getSortingPath, "MiniGames/Sorting/a.png"},
        {&MiniGameUtil::getJumpPath, "MiniGames/Jump/a.png"},
        {&MiniGameUtil::getBirdFlyPath, "MiniGames/BirdFly/a.png"},
        {&MiniGameUtil::getBreakOutPath, "MiniGames/BreakOut/a.png"},
        {&MiniGameUtil::getFishingPath, "MiniGames/Fishing/a.png"},
        {&MiniGameUtil::getGetThingPath, "MiniGames/GetThing/a.png"},
        {&MiniGameUtil::getCardMemoryPath, "MiniGames/CardMemory/a.png"},
        {&MiniGameUtil::getWhackBooPath, "MiniGames/WhackBoo/a.png"},
        {&MiniGameUtil::getGetJumpLadderPath, "MiniGames/JumpLadder/a.png"},
    };
    // The pointers are gathered first and compared only afterwards. Reading each one straight away
    // would not notice helpers that share one buffer and overwrite the earlier result.
    std::vector<const char*> handedOut;
    for (const Case& c : cases) handedOut.push_back(c.path("a.png"));
    // All still readable together, within the frame.
    for (size_t i = 0; i < handedOut.size(); ++i) EXPECT_STREQ(handedOut[i], cases[i].expected);
    // A null name counts as an empty one and yields the folder with its closing slash.
    EXPECT_STREQ(MiniGameUtil::getUICommonPath(nullptr), "MiniGames/UICommon/");
    EXPECT_EQ(MiniGameUtil::convertIntToString(-305), "-305");
}

TEST_F(KitTest, TheDigitLabelLaysItsRowOutByAlignment) {
    const float w = uitest::manifestSize("MiniGames/UICommon/time_3.png").width;
    // A fatal check, because the expected positions are plain numbers that would be wrong for any
    // other digit width.
    ASSERT_FLOAT_EQ(w, 30) << "the case below is worked out for 30-unit digits";
    struct Case {
        MiniGameImageLabelSpriteTextAlignment alignment;
        float x0, x1, x2;
    };
    // Three digits of 30 units make a row 90 wide. It starts at 0 for left, at -45 for centre and
    // at -90 for right alignment, so the label's own position is the row's left end, middle or
    // right end.
    const Case cases[] = {
        {MiniGameImageLabelSpriteTextAlignmentLeft, 0, 30, 60},
        {MiniGameImageLabelSpriteTextAlignmentCenter, -45, -15, 15},
        {MiniGameImageLabelSpriteTextAlignmentRight, -90, -60, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        MiniGameImageLabelSprite* label = MiniGameImageLabelSprite::node();
        label->mapDigits(&MiniGameUtil::getUICommonPath, "time_");
        label->setTextWithSpace("305", 0, MiniGameImageLabelSpriteFileTypeImage, c.alignment);
        ASSERT_EQ(label->getImageLabelCount(), 3u);
        // These are left edges, as the glyphs are anchored at (0, 0). With a spacing of 0 each
        // digit starts where the one before it ends.
        const float expected[] = {c.x0, c.x1, c.x2};
        for (size_t i = 0; i < 3; ++i) {
            engine::Sprite* glyph = label->getGlyphs().at(i);
            EXPECT_FLOAT_EQ(glyph->getPositionX(), expected[i]);
            EXPECT_EQ(glyph->getAnchorPoint(), Vec2(0, 0));
        }
        EXPECT_TRUE(label->getGlyphs().at(0)->isShowingFile("MiniGames/UICommon/time_3.png"));
    }
}

TEST_F(KitTest, AnUnmappedCharacterIsLeftOutAndAnEmptyTextLeavesNoGlyph) {
    MiniGameImageLabelSprite* label = MiniGameImageLabelSprite::node();
    label->mapDigits(&MiniGameUtil::getUICommonPath, "time_");
    label->setNumber(-12, MiniGameImageLabelSpriteTextAlignmentLeft);
    EXPECT_EQ(label->getImageLabelCount(), 2u) << "the minus sign has no picture";
    // The children are counted as well as the label's own list, because a glyph dropped from the
    // list but left in the tree would still be drawn.
    EXPECT_EQ(label->getChildrenCount(), 2u);
    EXPECT_TRUE(h.logContains("no picture for '-'"));
    // The label still holds the two glyphs of the earlier number here, so this also shows that a
    // new text removes the old row.
    label->setTextWithSpace("", 0, MiniGameImageLabelSpriteFileTypeImage, MiniGameImageLabelSpriteTextAlignmentLeft);
    EXPECT_EQ(label->getChildrenCount(), 0u);
}

TEST_F(KitTest, TheModalLayerSwallowsOnlyWhileItAndItsParentsAreShown) {
    // The first three flags are the set-up. Of the expected results, reachesBelow says whether the
    // recorder underneath gets the touch, and staysUp whether the modal layer still has a parent
    // afterwards.
    struct Case {
        bool hideLayer, hideParent, selfDismiss;
        bool reachesBelow, staysUp;
        const char* what;
    };
    const Case cases[] = {
        {false, false, false, false, true, "shown, kept up: swallows and stays"},
        {false, false, true, false, false, "self-dismissing: swallows the first touch and goes"},
        {true, false, false, true, true, "hidden: the touch goes through"},
        {false, true, false, true, true, "parent hidden: the touch goes through"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* below = uitest::TouchRecorder::create();
        engine::Layer* parent = engine::Layer::create();
        // Held, so a self-dismissed layer can still be asked.
        engine::RefPtr<MINIGAMEUI::MiniGamePopLayer> modal(MINIGAMEUI::MiniGamePopLayer::create());
        ASSERT_TRUE(modal);
        modal->setIsSelfDismiss(c.selfDismiss);
        modal->setVisible(!c.hideLayer);
        // The layer itself stays visible in the fourth case. It has to look at its ancestors too,
        // or a hidden dialog would go on swallowing touches.
        parent->setVisible(!c.hideParent);
        parent->addChild(modal.get());
        // The recorder lies at order 0 and the modal layer's parent at 1, so the modal layer is
        // offered the touch first and the recorder sees only what it lets through.
        layer->addChild(below, 0);
        layer->addChild(parent, 1);
        EXPECT_FALSE(modal->getIsTouched());
        h.tap({320, 480});
        EXPECT_EQ(below->began, c.reachesBelow ? 1 : 0);
        EXPECT_EQ(modal->getIsTouched(), !c.reachesBelow) << "set by a claimed touch only";
        EXPECT_EQ(modal->getParent() != nullptr, c.staysUp);
        // Without this the nodes of one case would stay and take the touches of the next.
        layer->removeAllChildren();
    }
}

TEST_F(KitTest, TheModalLayerCarriesChildrenOrADialogThatClosesItWithEitherButton) {
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    // The list of children is variable in length and ends at nullptr; the call needs that last
    // argument.
    MINIGAMEUI::MiniGamePopLayer* holder = MINIGAMEUI::MiniGamePopLayer::create(a, b, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(a->getParent(), holder);
    EXPECT_EQ(b->getParent(), holder);

    for (const char* button : {"x1.png", "x2.png"}) {
        SCOPED_TRACE(button);
        const std::string x1 = MiniGameUtil::getUICommonPath("x1.png");
        const std::string x2 = MiniGameUtil::getUICommonPath("x2.png");
        // The left button shows x1, the right one x2 (their pressed pictures swapped).
        // Held, so the closed dialog can still be asked.
        engine::RefPtr<MINIGAMEUI::MiniGamePopLayer> dialog(MINIGAMEUI::MiniGamePopLayer::create(
            MiniGameUtil::getUICommonPath("pbar.png"), scene, MiniGameUtil::getUICommonPath("gamebar1.png"),
            x1.c_str(), x2.c_str(), x2.c_str(), x1.c_str(), MiniGameUtil::getUICommonPath("pause.png")));
        ASSERT_TRUE(dialog);
        layer->addChild(dialog.get());
        EXPECT_FALSE(dialog->getIsSelfDismiss()) << "a dialog with buttons stays up on touches";
        engine::Sprite* panel = dialog->getBackgroundSprite();
        ASSERT_NE(panel, nullptr);
        // The panel is a child of the scene and not of the dialog, so it does not vanish merely
        // because the dialog leaves the tree. Closing has to remove it separately, which the last
        // check of this loop confirms.
        EXPECT_EQ(panel->getParent(), scene) << "the panel hangs in the scene given";
        engine::Sprite* bar = dialog->getTitleBackground();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 1));
        EXPECT_EQ(bar->getPosition(), Vec2(0, 960));
        ASSERT_NE(dialog->getIcon(), nullptr);
        EXPECT_EQ(dialog->getIcon()->getParent(), bar);
        h.tap({320, 480});
        EXPECT_EQ(dialog->getParent(), layer) << "a touch beside the buttons closes nothing";
        const float w = uitest::manifestSize("MiniGames/UICommon/x1.png").width;
        const float barHeight = uitest::manifestSize("MiniGames/UICommon/gamebar1.png").height;
        // The buttons sit at the two ends of the title bar, each half its own width from the
        // window's edge. Their height is the middle of the bar, which hangs from the top at 960.
        const float x = std::string(button) == "x1.png" ? w / 2 : 640 - w / 2;
        // Closing takes the panel off the scene, which may have been its only owner. The extra
        // reference keeps it alive so that its parent can still be read.
        engine::RefPtr<engine::Sprite> heldPanel(panel);
        h.tap({x, 960 - barHeight / 2});
        EXPECT_EQ(dialog->getParent(), nullptr) << "closed by its button";
        EXPECT_EQ(heldPanel->getParent(), nullptr) << "the panel went with it";
    }
}

TEST(MiniGameSharedService, OneInstanceFiftyCoinsAndAHeldPropRecord) {
    MiniGameSharedService* service = MiniGameSharedService::getGameInstance();
    EXPECT_EQ(service, MiniGameSharedService::getGameInstance());
    EXPECT_EQ(service->getMaxCoins(), 50);
    EXPECT_EQ(service->getPropInfoNode(), nullptr);
    service->setPropInfoNode(MiniGamePropInfo::create("prop/hat.png", "PROP_HAT"));
    // Clearing the pool stands for the end of a frame: an autoreleased record that the service had
    // not retained would be destroyed here.
    engine::AutoreleasePool::current().clear();
    ASSERT_NE(service->getPropInfoNode(), nullptr) << "the service keeps its record past the frame";
    EXPECT_EQ(service->getPropInfoNode()->getPicName(), "prop/hat.png");
    EXPECT_EQ(service->getPropInfoNode()->getKeyName(), "PROP_HAT");
    // The service is a single shared instance, so the record is also cleared for the tests that
    // follow; the check for no record near the top depends on such an empty state.
    service->clearPropInfoNode();
    EXPECT_EQ(service->getPropInfoNode(), nullptr);
}

TEST(MiniGameScoreRule, CoinsPerGameAndScore) {
    struct Case {
        int game, score, coins;
    };
    // Coins are score x 50 / full score, cut down to a whole number and held at 50: 43 x 50 / 2200
    // is 0.98 and gives 0, and 119 x 50 / 120 is 49.6 and gives 49. Game 7 counts only the part
    // above 40, over a span of 16: 48 gives 8 x 50 / 16 = 25, 41 gives 3.1 and so 3, and 40 or
    // less gives 0.
    const Case cases[] = {
        // odd picture out, full 54
        {6, 54, 50}, {6, 27, 25}, {6, 55, 50}, {6, 0, 0},
        // bird flight, full 2200: (int)(60 x 50 / 2200)
        {2, 60, 1}, {2, 43, 0}, {2, 2200, 50},
        // card memory's own rule around 40 to 56
        {7, 57, 50}, {7, 56, 50}, {7, 48, 25}, {7, 41, 3}, {7, 40, 0}, {7, 39, 0},
        // the full score of every other game is worth all the coins; one below is not
        {1, 120, 50}, {1, 119, 49}, {3, 30000, 50}, {4, 100, 50}, {4, 99, 49}, {5, 70, 50}, {5, 35, 25},
        {8, 90, 50}, {9, 8000, 50}, {9, 7999, 49}, {9, 8001, 50},
        // no game
        {0, 500, 0}, {10, 500, 0}, {-1, 500, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniGameScoreRule::coinsFor(c.game, c.score), c.coins) << "game " << c.game << ", score " << c.score;
}

TEST_F(KitTest, ABeatenBestIsWrittenOnceAndFlushed) {
    // The best score so far is passed in by the caller, after is the best that storeBest should
    // return, and written says whether the store should be touched. Game 3 differs from game 6 in
    // the equal case alone: it writes at 12 against 12, where game 6 does not.
    struct Case {
        int game, best, score, after;
        bool written;
        const char* what;
    };
    const Case cases[] = {
        {6, 10, 12, 12, true, "beaten"},
        {6, 12, 12, 12, false, "equal"},
        {6, 12, 7, 12, false, "lower"},
        {3, 12, 12, 12, true, "the tilt jump writes an equal score again"},
        {3, 12, 11, 12, false, "the tilt jump's lower score"},
        {0, 1, 9, 1, false, "no game"},
    };
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int writes = 0;
    // A write is counted when it reaches the Renamed stage, so a save counts once however many
    // stages it passes. Returning true lets the write go ahead.
    store->setWriteHook([&writes](engine::AtomicFile::Stage stage) {
        if (stage == engine::AtomicFile::Stage::Renamed) ++writes;
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writes = 0;
        const MiniGameInfo* game = MiniGameTable::find(c.game);
        // The key is removed so that its presence afterwards can only come from storeBest. Game 0
        // has no row in the table, hence the null checks here and below.
        if (game) store->deleteValueForKey(game->bestScoreKey);
        // Removing the key may itself save the store, so the counter is set back once more before
        // the call that is measured.
        writes = 0;
        EXPECT_EQ(MiniGameScoreRule::storeBest(c.game, c.score, c.best), c.after);
        EXPECT_EQ(writes, c.written ? 1 : 0);
        if (game) {
            store->reload();  // what is on disk
            EXPECT_EQ(store->hasKey(game->bestScoreKey), c.written);
            if (c.written) {
                EXPECT_EQ(store->getIntegerForKey(game->bestScoreKey), c.after);
            }
        }
    }
    // The hook holds a reference to the local counter and the store outlives this test, so the
    // hook has to be taken off before the function returns.
    store->setWriteHook(nullptr);
}

TEST(MiniGameTable, NineRowsAndNoSceneOutsideThem) {
    // The keys are in order of game id, and the number word in a key is not the id: game 6 saves
    // under GAME_ONE_HIGHSCORE and game 2 under GAME_SIX_HIGHSCORE. Players' saved scores are
    // found by these exact strings, so renaming one would lose them.
    const char* keys[] = {"GAME_JUMPLADDER_HIGHSCORE", "GAME_SIX_HIGHSCORE",   "GAME_FIVE_HIGHSCORE",
                          "GAME_HITBRICK_HIGHSCORE",   "GAME_FISHING_HIGHSCORE", "GAME_ONE_HIGHSCORE",
                          "GAME_TWO_HIGHSCORE",        "GAME_THREE_HIGHSCORE", "GAME_FOUR_HIGHSCORE"};
    // Full scores by id, the divisor in the coin rule: game 6 pays all its coins at 54 and game 9
    // at 8000.
    const float full[] = {120, 2200, 30000, 100, 70, 54, 56, 90, 8000};
    for (int id = 1; id <= 9; ++id) {
        const MiniGameInfo* game = MiniGameTable::find(id);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->id, id);
        EXPECT_STREQ(game->bestScoreKey, keys[id - 1]);
        EXPECT_FLOAT_EQ(game->fullScore, full[id - 1]);
    }
    EXPECT_EQ(MiniGameTable::find(0), nullptr);
    EXPECT_EQ(MiniGameTable::find(10), nullptr);
    // This reads the global's starting value, so it holds only while no earlier test in the same
    // process has picked a game.
    EXPECT_EQ(globle_GameId, -1) << "no game picked yet";
}

} // namespace
