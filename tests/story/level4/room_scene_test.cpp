// The room: its layers, the spots and their arrows, opening a spot (one close-up per tap, none
// while one is open), the drag frame's release and the close-up's end, and what a closed
// close-up leaves behind.
#include <algorithm>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/story/level4/CleaningTestKit.h"
#include "ui/RMPopLayer.h"

namespace {

using level4test::CleaningTest;
using level4test::Room;
using engine::Vec2;

TEST_F(CleaningTest, TheSceneStacksItsLayersAndTheRoomShowsThreeMarkedSpots) {
    engine::Scene* scene = Room::createScene();
    show(scene);
    Room* r = room();
    ASSERT_NE(r, nullptr);
    struct Case {
        engine::Node* layer;
        int z;
    };
    for (const Case& c : {Case{r, 4}, Case{r->getHomeLayer(), 0}, Case{r->getDeskLayer(), 3}, Case{r->getAdLayer(), 6},
                          Case{r->getCloseUpLayer(), 7}}) {
        EXPECT_EQ(c.layer->getParent(), scene);
        EXPECT_EQ(c.layer->getLocalZOrder(), c.z);
    }
    EXPECT_EQ(javaCalls("showInmobi"), 2u) << "once when built, once on entering";
    for (int spot = Room::kSofa; spot <= Room::kTable; ++spot) {
        SCOPED_TRACE(spot);
        engine::Sprite* arrow = r->getSpotArrow(spot);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getParent(), r->getSpotSprite(spot));
        EXPECT_TRUE(arrow->isShowingFile("ui_jt_0.png"));
        EXPECT_EQ(arrow->getOpacity(), 150);
    }
    h.stepSeconds(0.5f);
    EXPECT_GE(r->getSpotArrow(Room::kSofa)->getOpacity(), 250) << "the arrows blink up to full opacity";
    EXPECT_TRUE(r->getMiniGameButton()->isEnabled());
    const Vec2 menu = r->getMiniGameButton()->getParent()->getPosition();
    EXPECT_NEAR(menu.x, r->getMiniGameButton()->getContentSize().width * 0.6f, 1e-3);
    EXPECT_NEAR(menu.y, 960 * 0.83f, 1e-3);
}

TEST_F(CleaningTest, ATapOutsideTheSpotsOpensNothing) {
    Room* r = openRoom();
    h.tap(Vec2(620, 940));
    h.step();
    EXPECT_FALSE(r->isCloseUpOpen());
    EXPECT_EQ(r->getCurrentSpot(), 0);
}

// Where the sofa's box and the fridge's overlap, one tap used to open both close-ups, and the
// first one's tools then indexed the second one's lists.
TEST_F(CleaningTest, ATapWhereTwoSpotsOverlapOpensOnlyTheFirstSpotsClose_up) {
    Room* r = openRoom();
    engine::Sprite* sofa = r->getSpotSprite(Room::kSofa);
    engine::Sprite* fridge = r->getSpotSprite(Room::kFridge);
    const engine::Rect sofaBox(world(sofa->getParent(), sofa->getBoundingBox().origin),
                               sofa->getBoundingBox().size);
    const engine::Rect fridgeBox = fridge->getBoundingBox();  // the home layer is the screen
    ASSERT_TRUE(sofaBox.intersectsRect(fridgeBox)) << "the pictures' sizes must let the boxes overlap for this case";
    const Vec2 both((std::max(sofaBox.getMinX(), fridgeBox.getMinX()) + std::min(sofaBox.getMaxX(), fridgeBox.getMaxX())) / 2,
                    (std::max(sofaBox.getMinY(), fridgeBox.getMinY()) + std::min(sofaBox.getMaxY(), fridgeBox.getMaxY())) / 2);
    h.tap(both);
    h.step();
    EXPECT_EQ(r->getCurrentSpot(), Room::kSofa);
    EXPECT_TRUE(r->getCloseUpBoard()->isShowingFile("shoushi_tool_ssfk.png"));
    EXPECT_EQ(r->getToolArray().size(), 4u);
    EXPECT_FALSE(r->getSpotArrow(Room::kSofa)->isVisible());
    EXPECT_TRUE(r->getSpotArrow(Room::kFridge)->isVisible()) << "the fridge stays marked and closed";
    EXPECT_EQ(h.findAll([](engine::Node* n) { return dynamic_cast<RMUI::RMPopLayer*>(n) != nullptr; }).size(), 1u);
}

TEST_F(CleaningTest, AClose_upDimsTheRoomDisablesTheGiftAndOnlyItsFirstToolTakesTouches) {
    Room* r = openRoom();
    openSpot(Room::kTable);
    ASSERT_TRUE(r->isCloseUpOpen());
    EXPECT_FALSE(r->getMiniGameButton()->isEnabled());
    auto* pop = h.findFirst<RMUI::RMPopLayer>(r->getCloseUpLayer());
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->getIsSelfDismiss());
    ASSERT_EQ(pop->getChildrenCount(), 1u);
    auto* dim = dynamic_cast<engine::LayerColor*>(pop->childrenInOrder().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 150);
    const auto& tools = r->getToolArray();
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_TRUE(tools.at(0)->isTouchEnabled());
    for (size_t i = 1; i < tools.size(); ++i) {
        EXPECT_FALSE(tools.at(i)->isTouchEnabled());
        EXPECT_EQ(tools.at(i)->getColor(), engine::Color3B(50, 50, 50));
    }
    EXPECT_EQ(r->getToolDone(), std::vector<bool>(3, false));
    EXPECT_EQ(r->getTargetArrow()->getRotation(), 80);
    // A tap on another spot under the close-up reaches nothing.
    h.tap(spotPoint(Room::kSofa));
    h.step();
    EXPECT_EQ(r->getCurrentSpot(), Room::kTable);
    // A greyed tool cannot be dragged.
    const Vec2 home = tools.at(1)->getPosition();
    h.drag(h.worldCenter(tools.at(1)), Vec2(300, 500));
    EXPECT_EQ(tools.at(1)->getPosition(), home);
}

// The bar and the bar's tools share z 5 in the close-up layer, so the order they were added in
// is the order they draw in: the fridge's can, added before its bar, was hidden under it.
TEST_F(CleaningTest, EachClose_upDrawsItsToolsAboveItsBar) {
    struct Case {
        int spot;
        std::function<KVTouchableSprite*(Room*)> firstTool;
    };
    for (const Case& c : {Case{Room::kSofa, &Room::getSofaTrashCan}, Case{Room::kFridge, &Room::getFridgeTrashCan},
                          Case{Room::kTable, &Room::getScrubTool}}) {
        SCOPED_TRACE(c.spot);
        Room* r = openRoom();
        openSpot(c.spot);
        h.step();
        engine::Node* bar = nullptr;
        for (engine::Node* child : r->getCloseUpLayer()->childrenInOrder()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->isShowingFile("shoushi_tool_gjb.png")) bar = sprite;
        }
        ASSERT_NE(bar, nullptr);
        KVTouchableSprite* first = c.firstTool(r);
        ASSERT_EQ(first, r->getToolArray().at(0));
        ASSERT_TRUE(h.renderer().wasDrawn(bar));
        EXPECT_GT(h.renderer().indexOf(first), h.renderer().indexOf(bar));
        for (KVTouchableSprite* tool : r->getToolArray()) {
            if (tool->getParent() == r->getCloseUpLayer()) {
                EXPECT_GT(h.renderer().indexOf(tool), h.renderer().indexOf(bar));
            }
        }
    }
}

TEST_F(CleaningTest, AToolReleasedShortOfItsTargetGlidesHomeAndCanBeDraggedAgain) {
    Room* r = openRoom();
    openSpot(Room::kSofa);
    KVTouchableSprite* can = r->getSofaTrashCan();
    const Vec2 home = can->getPosition();
    drag(can, Vec2(100, 700));
    EXPECT_FALSE(r->isToolBusy());
    EXPECT_FALSE(can->isTouchEnabled()) << "no touches while it glides home";
    h.stepSeconds(0.25f);
    EXPECT_EQ(can->getPosition(), home);
    EXPECT_EQ(can->getLocalZOrder(), 5);
    EXPECT_TRUE(can->isTouchEnabled());
    EXPECT_FALSE(r->getToolDone()[0]);
}

TEST_F(CleaningTest, ADragStartWhileAToolWorksShowsNothingAndRaisesNothing) {
    Room* r = openRoom();
    openSpot(Room::kSofa);
    drag(r->getSofaTrashCan(), arrowMiddle());
    ASSERT_TRUE(r->isToolBusy());
    h.step(2);
    // The tongs became current only after the can's return; while it works nothing else moves.
    KVTouchableSprite* tongs = r->getTongs();
    tongs->setTouchEnabled(true);  // as if it were already current
    h.touchDown(h.worldCenter(tongs));
    EXPECT_EQ(tongs->getLocalZOrder(), 5);
    EXPECT_FALSE(r->getPaperArrows().at(0)->isVisible());
    h.touchUp(h.worldCenter(tongs));
}

TEST_F(CleaningTest, EachSpotCleansItsRoomPicturesAndTheLastOneBringsTheGirl) {
    Room* r = openRoom();
    cleanTable();
    EXPECT_EQ(r->getSpotArrow(Room::kTable), nullptr);
    EXPECT_TRUE(r->getTableDirtA()->isShowingFile("shoushi_ztdz_zzi_4.png"));
    EXPECT_EQ(r->getTableDirtB(), nullptr);
    EXPECT_FALSE(r->isCloseUpOpen());
    EXPECT_TRUE(r->getMiniGameButton()->isEnabled());
    EXPECT_EQ(r->getCloseUpLayer()->getChildrenCount(), 0u) << "board, dim, bar and tools vanish at once";
    EXPECT_EQ(r->getGirl(), nullptr);
    // A cleaned spot cannot be opened again.
    h.tap(spotPoint(Room::kTable));
    h.step();
    EXPECT_FALSE(r->isCloseUpOpen());

    cleanFridge();
    for (engine::Node* child : r->getSpotSprite(Room::kFridge)->childrenInOrder()) EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(r->getGirl(), nullptr);

    cleanSofa();
    EXPECT_TRUE(r->getSofaDirtB()->isShowingFile("shoushi_ztdz_sf_3.png"));
    EXPECT_EQ(r->getSofaDirtA(), nullptr);
    EXPECT_EQ(r->getSofaDirtC(), nullptr);
    ASSERT_NE(r->getGirl(), nullptr) << "the third spot starts the first aid";
    EXPECT_EQ(r->getGirl()->getParent(), r->getHomeLayer());
}

// Every node, timer, action and listener a close-up adds goes with it; the scene's own blinking
// arrows and pulses are counted before it opens.
TEST_F(CleaningTest, AClosedClose_upLeavesNothingBehind) {
    struct Case {
        int spot;
        std::function<void()> play;
        size_t roomNodesGone;  // the spot's arrow, and the table's second dirt picture
    };
    for (const Case& c : {Case{Room::kTable, [this] { cleanTable(); }, 2}, Case{Room::kFridge, [this] { cleanFridge(); }, 1},
                          Case{Room::kSofa, [this] { cleanSofa(); }, 3}}) {
        SCOPED_TRACE(c.spot);
        openRoom();  // each close-up as the first of a fresh room
        h.stepSeconds(0.1f);
        const size_t nodes = h.findAll([](engine::Node*) { return true; }).size();
        const size_t timers = h.timerCount(), listeners = h.listenerCount(), actions = h.actionCount();
        c.play();
        h.stepSeconds(1.0f);
        EXPECT_EQ(h.findAll([](engine::Node*) { return true; }).size(), nodes - c.roomNodesGone);
        EXPECT_EQ(h.timerCount(), timers);
        EXPECT_EQ(h.listenerCount(), listeners);
        EXPECT_EQ(h.actionCount(), actions - 1) << "the spot arrow's blink";
    }
}

// Each close-up starts from fresh lists, and the tools of a closed one are let go: a new
// retained tool list used to be made at every close-up and never released.
TEST_F(CleaningTest, AClose_upCanBeOpenedClosedAndOpenedAgainAndLetsGoOfItsTools) {
    Room* r = openRoom();
    openSpot(Room::kTable);
    engine::RefPtr<KVTouchableSprite> scrub(r->getScrubTool());
    h.tap(spotPoint(Room::kTable));  // swallowed by the open close-up
    cleanTable();
    h.step();
    EXPECT_EQ(scrub->getReferenceCount(), 1u) << "only this test holds the closed close-up's tool";
    EXPECT_TRUE(r->getToolArray().empty());
    openSpot(Room::kSofa);
    EXPECT_EQ(r->getToolArray().size(), 4u);
    EXPECT_EQ(r->getToolHomes().size(), 4u);
    EXPECT_EQ(r->getToolDone(), std::vector<bool>(4, false));
    EXPECT_TRUE(r->getToolArray().at(0)->isTouchEnabled());
    EXPECT_EQ(r->getCurrentToolIndex(), -1);
}

} // namespace
