// Level 2 played from the title: the map, the level 2 card, all eight tools in order with real
// drags, the balloons, the display scene holding the table layer, the pass stored, and the map
// again with level 3 open.
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/story/level2/Level2TestKit.h"
#include "ui/RMBgLayer.h"
#include "ui/UI_CheerfulBalloon.h"

using engine::Vec2;
using level2test::Tool;

namespace {

class PlaythroughTest : public level2test::WorkshopTest {};

TEST_F(PlaythroughTest, FromTheTitleThroughEveryToolToTheMapWithLevelThreeOpen) {
    storePass(1);
    ASSERT_NO_FATAL_FAILURE(playLevelFromTitle(2));
    ws = screen<LQT_MakePillowScene>();
    ASSERT_NE(ws, nullptr) << "the card opens the workshop";

    // Every tool in order; each hands over to the next only when it is done.
    struct Work {
        int tool;
        int pieces;
        std::function<void()> piece;
    };
    const Work works[] = {
        {Tool::Cloth, 1, [this] { layCloth(); }},
        {Tool::Chalk, 4, [this] { workEdge(Tool::Chalk); }},
        {Tool::Scissors, 4, [this] { workEdge(Tool::Scissors); }},
        {Tool::Iron, 4, [this] { ironCrease(); }},
        {Tool::Pins, 4, [this] { setPin(); }},
        {Tool::Needle, 3, [this] { sewSeam(); }},
        {Tool::Cotton, 3, [this] { pushCotton(); }},
        {Tool::SecondNeedle, 3, [this] { closeStroke(); }},
    };
    for (const Work& work : works) {
        SCOPED_TRACE(work.tool);
        if (work.tool == Tool::Pins) h.stepSeconds(0.4f);  // page 2 slides in
        ASSERT_TRUE(tool(work.tool)->isTouchEnabled());
        for (int i = 0; i < work.pieces; ++i) {
            EXPECT_FALSE(ws->isToolDone(work.tool));
            work.piece();
        }
        EXPECT_TRUE(ws->isToolDone(work.tool));
        if (work.tool != Tool::Cloth && work.tool != Tool::Pins) {
            const int count = work.tool == Tool::Chalk || work.tool == Tool::Scissors || work.tool == Tool::Iron ? 4 : 3;
            EXPECT_EQ(ws->getToolStepCount(work.tool), count);
        }
    }
    EXPECT_TRUE(ws->getPillowSprite()->isShowingFile("zz_tool_fz_4.png"));

    // The balloons, then the display scene with the table, the girl and the finished pillow.
    ASSERT_NE(h.findFirst<UI_CheerfulBalloon>(), nullptr);
    engine::Layer* table = ws->getTableLayer();
    engine::Node* pillow = ws->getPillowSprite();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_2_PASSED_1"));
    ASSERT_TRUE(h.stepUntil([this] { return screen<LQT_DisplayScene>() != nullptr; }, 180));
    ws = nullptr;
    auto* display = screen<LQT_DisplayScene>();
    EXPECT_EQ(table->getParent(), display->getContentHolder());
    EXPECT_EQ(pillow->getParent(), table);
    EXPECT_NE(h.findFirst<engine::spine::SkeletonAnimation>(table), nullptr);
    EXPECT_TRUE(display->getBackgroundLayer()->getBackgroundSprite()->isShowingFile("ui_bg_2.jpg"));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_2_PASSED_1"));
    EXPECT_EQ(game()->getSceneId(), 2);

    h.stepSeconds(1.5f);
    h.tapNode(display->getDoneButton());
    h.step();
    auto* hall = screen<LQT_HallScene>();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->getLevelButton(2)->isEnabled()) << "level 3 is open";
}

} // namespace
