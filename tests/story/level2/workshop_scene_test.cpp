// The workshop as it opens: its layers and their order, the tray with its eight tools (where
// they stand, which are grey or invisible, which one takes touches), the girl in her saved
// outfit with her idle and her reactions, and the ads it asks for.
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "story/navigation/OutfitCatalogue.h"
#include "tests/story/level2/Level2TestKit.h"
#include "ui/RMBgLayer.h"

using engine::Vec2;
using level2test::Tool;

namespace {

// Opens the workshop and checks what stands there before any work is done: the layers, the tray,
// the girl and the ad calls. The workshop node has no children; its pieces hang on sibling layers
// of the same scene, reached through its getters. A tool has a present place and a home, which
// differ for the tools of page 2 because they wait off screen. Positions are worked out for a
// screen of 640 by 960.
class SceneTest : public level2test::WorkshopTest {};

TEST_F(SceneTest, TheLayersStackBackgroundTableTrayWorkshopTop) {
    open();
    engine::Scene* scene = h.runningScene();
    // Listed in drawing order with each layer's z order, so the loop catches a layer in the wrong
    // place as well as a wrong number.
    std::vector<std::pair<engine::Node*, int>> expected = {
        {ws->getBackgroundLayer(), 0}, {ws->getTableLayer(), 2}, {ws->getToolLayer(), 3}, {ws, 4}, {ws->getTopLayer(), 6}};
    const auto& children = scene->childrenInOrder();
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i], expected[i].first);
        EXPECT_EQ(children[i]->getLocalZOrder(), expected[i].second);
    }
    EXPECT_TRUE(ws->getBackgroundLayer()->getBackgroundSprite()->isShowingFile("ui_bg_2.jpg"));
    EXPECT_EQ(ws->getChildrenCount(), 0u);

    // The table layer: the girl first, then the table and the tray strip across the foot.
    const auto& table = ws->getTableLayer()->childrenInOrder();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], ws->getGirl());
    EXPECT_EQ(table[1], ws->getTableSprite());
    EXPECT_TRUE(ws->getTableSprite()->isShowingFile("ui_zz_zz.png"));
    auto* tray = dynamic_cast<engine::Sprite*>(table[2]);
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(tray->isShowingFile("ui_zz_tp.png"));
    // Both pictures stand on the bottom edge by the middle of their foot, hence x = 320, and are
    // as wide as the screen once their scale is counted.
    for (engine::Node* picture : {table[1], table[2]}) {
        EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(picture->getPosition(), Vec2(320, 0));
        EXPECT_FLOAT_EQ(picture->getBoundingBox().size.width, 640);
    }

    // The top strip along the top edge and the gift button above the tray at the left.
    engine::Sprite* strip = h.findSpriteByFile("common/ui_ad.png", ws->getTopLayer());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(strip->getPosition(), Vec2(0, 960));
    EXPECT_FLOAT_EQ(strip->getBoundingBox().size.width, 640);
    engine::Sprite* gift = h.findSpriteByFile("common/ui_gift.png", ws->getTopLayer());
    ASSERT_NE(gift, nullptr);
    const engine::Size giftSize = uitest::manifestSize("common/ui_gift.png");
    // The position is taken from the picture's parent, the node that places the gift on the layer.
    EXPECT_EQ(world(gift->getParent()), Vec2(giftSize.width / 2, giftSize.height + 200));
}

TEST_F(SceneTest, TheTrayOpensWithTheClothAloneInPlay) {
    open();
    const float w = 640;
    struct Row {
        int index;
        int tag;
        const char* image;
        Vec2 place;   // where it stands at the start
        bool grey, invisible, touches;
    };
    // Tools lying on a picture (chalk, pins, cotton) are checked against their pictures below.
    const Row rows[] = {
        {Tool::Cloth, 100, "zz_xzt_bu.png", {0.18f * w, 90}, false, false, true},
        {Tool::Chalk, 101, "zz_tool_bi.png", {}, false, true, false},
        {Tool::Scissors, 102, "zz_xzt_jiandao.png", {0.6f * w, 90}, true, false, false},
        {Tool::Iron, 103, "zz_xzt_yundou.png", {0.82f * w, 90}, true, false, false},
        {Tool::Pins, 104, "zz_tool_dz.png", {}, false, true, false},
        {Tool::Needle, 105, "zz_tool_z.png", {1.5f * w, 160}, true, false, false},
        {Tool::Cotton, 106, "zz_tool_mh.png", {}, false, true, false},
        {Tool::SecondNeedle, 107, "zz_tool_z.png", {1.5f * w, 160}, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        KVTouchableSprite* t = tool(r.index);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getTag(), r.tag);
        EXPECT_TRUE(t->isShowingFile(r.image));
        EXPECT_EQ(t->getParent(), ws->getToolLayer());
        EXPECT_EQ(t->getDelegate(), ws);
        // An empty place in the table equals Vec2::ZERO and means the position is checked further
        // down, so a tool really expected at the origin could not be listed this way.
        if (r.place != Vec2::ZERO) {
            EXPECT_EQ(t->getPosition(), r.place);
        }
        EXPECT_EQ(isGrey(t), r.grey);
        // Invisible here means opacity 0; the tool is not hidden through setVisible.
        EXPECT_EQ(t->getOpacity(), r.invisible ? 0 : 255);
        EXPECT_EQ(t->isTouchEnabled(), r.touches);
    }
    // The needles start at 1.5f * w = 960, beyond the right edge, but already have their page 2
    // homes at x = 224 and 499.2.
    EXPECT_EQ(ws->getToolHome(Tool::Needle), Vec2(0.35f * w, 160));
    EXPECT_EQ(ws->getToolHome(Tool::SecondNeedle), Vec2(0.78f * w, 160));
    EXPECT_EQ(ws->getToolHome(Tool::Scissors), Vec2(0.6f * w, 90));

    // The pictures: the chalk's grey on page 1, the pins' and the cotton's grey off screen.
    const std::pair<int, Vec2> pictures[] = {
        {Tool::Chalk, {0.4f * w, 90}}, {Tool::Pins, {1.3f * w, 90}}, {Tool::Cotton, {1.3f * w, 90}}};
    for (const auto& [index, at] : pictures) {
        SCOPED_TRACE(index);
        engine::Sprite* icon = ws->getToolIcon(index);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPosition(), at);
        EXPECT_TRUE(isGrey(icon));
    }
    // Rule A: the chalk's and the pins' vertical centre on their pictures' centre.
    for (int index : {int(Tool::Chalk), int(Tool::Pins)}) {
        SCOPED_TRACE(index);
        KVTouchableSprite* t = tool(index);
        engine::Sprite* icon = ws->getToolIcon(index);
        const engine::Size ts = t->getContentSize(), is = icon->getContentSize();
        // Across, the tool's anchor fraction is applied to the picture's width; upwards, the two
        // middles meet. For a picture 100 high at y = 90 and a tool 60 high with anchor y 0, that
        // is 90 - 50 + 50 - 30 = 60, which puts the tool's middle at 90.
        const Vec2 expected = icon->getPosition() - Vec2(is.width / 2, is.height / 2) +
                              Vec2(is.width * t->getAnchorPoint().x, is.height / 2 - ts.height * (0.5f - t->getAnchorPoint().y));
        EXPECT_NEAR(t->getPositionX(), expected.x, 1e-3);
        EXPECT_NEAR(t->getPositionY(), expected.y, 1e-3);
        // The same rule measured in world space on the nodes themselves, independent of the sum
        // above.
        EXPECT_NEAR(world(t, Vec2(0, ts.height / 2)).y, world(icon, Vec2(0, is.height / 2)).y, 1e-3);
    }
    // Homes of the page-2 tools lying on pictures: as on their pictures' page-2 places.
    const Vec2 pinsIconHome(0.18f * w, 90), cottonIconHome(0.58f * w, 90);
    const engine::Size pinsSize = tool(Tool::Pins)->getContentSize();
    const engine::Size pinsIcon = ws->getToolIcon(Tool::Pins)->getContentSize();
    // For a picture 160 wide this is 115.2 - 80 + 160 * 0.4375 = 105.2.
    EXPECT_NEAR(ws->getToolHome(Tool::Pins).x, pinsIconHome.x - pinsIcon.width / 2 + pinsIcon.width * 0.4375f, 1e-3);
    // The picture's height drops out, as the middles coincide: a tool 150 high gives 90 - 150 *
    // 0.43333 = 25.
    EXPECT_NEAR(ws->getToolHome(Tool::Pins).y, pinsIconHome.y - pinsSize.height * (0.5f - 0.06666667f), 1e-3);
    const engine::Size cottonIcon = ws->getToolIcon(Tool::Cotton)->getContentSize();
    // The cotton sits at a fixed offset of (60, 82) from its picture's lower left corner. The next
    // line expects the same offset off screen, so picture and tool have equally far to slide, 1.3
    // - 0.58 = 0.72 of the width.
    EXPECT_EQ(ws->getToolHome(Tool::Cotton), cottonIconHome - Vec2(cottonIcon.width / 2, cottonIcon.height / 2) + Vec2(60, 82));
    EXPECT_EQ(tool(Tool::Cotton)->getPosition(), Vec2(1.3f * w, 90) - Vec2(cottonIcon.width / 2, cottonIcon.height / 2) + Vec2(60, 82));

    // The pin tool's touch area is its own rectangle.
    EXPECT_EQ(tool(Tool::Pins)->getRect(),
              engine::Rect(-pinsSize.width / 2, -pinsSize.height / 4, 2 * pinsSize.width, 1.5f * pinsSize.height));
    // The marker waits hidden, pulsing between 0.7 and 0.5.
    engine::Sprite* marker = ws->getTargetMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getParent(), ws->getToolLayer());
    h.stepSeconds(0.3f);
    // A change of 0.2 over 18 frames is about 0.011 a frame, so 0.02 forgives one frame but not
    // two.
    EXPECT_NEAR(marker->getScale(), 0.7f, 0.02f);  // a frame either way
    h.stepSeconds(0.3f);
    EXPECT_NEAR(marker->getScale(), 0.5f, 0.02f);
}

TEST_F(SceneTest, OnlyTheClothPulsesAndTheOthersIgnoreTouches) {
    open();
    EXPECT_EQ(tool(Tool::Cloth)->getNumberOfRunningActions(), 1u);
    EXPECT_NE(h.findFirst<engine::ParticleSystemQuad>(tool(Tool::Cloth)), nullptr) << "the sparkle on the cloth";
    h.stepSeconds(0.3f);
    EXPECT_NEAR(tool(Tool::Cloth)->getScale(), 1.0f, 0.02f);
    // The way down takes 0.4 s against 0.3 s up, so the cloth is back at 0.7 after 0.7 s in total.
    h.stepSeconds(0.4f);
    EXPECT_NEAR(tool(Tool::Cloth)->getScale(), 0.7f, 0.02f);
    h.stepSeconds(2.0f);
    EXPECT_EQ(h.findFirst<engine::ParticleSystemQuad>(tool(Tool::Cloth)), nullptr) << "the sparkle ends by itself";

    // A drag on a grey tool moves nothing.
    for (int index : {int(Tool::Scissors), int(Tool::Iron), int(Tool::Chalk)}) {
        SCOPED_TRACE(index);
        KVTouchableSprite* t = tool(index);
        const Vec2 before = t->getPosition();
        h.drag(h.worldCenter(t), h.worldCenter(t) + Vec2(0, 200), 3);
        EXPECT_EQ(t->getPosition(), before);
        // Checked besides the position, because a tool that had reacted could still have an action
        // under way.
        EXPECT_EQ(t->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(SceneTest, TheGirlStandsInHerSavedOutfitAndIdles) {
    // Stored before open(), so the outfit is there when the girl is built; the 3 comes back as the
    // ending of the attachment's name below.
    game()->setSelectedDress(1, garmentCategoryKey(GarmentCategory::Top), 3);
    open();
    engine::spine::SkeletonAnimation* girl = ws->getGirl();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->getPosition(), Vec2(320, 100));
    EXPECT_EQ(girl->getSkeleton()->getSkin()->getName(), "renwu1");
    const auto* top = girl->findSlot("dressup_shangyi");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getAttachment(), nullptr);
    EXPECT_EQ(top->getAttachment()->getName(), "dress_shangyi_3");
    EXPECT_EQ(game()->getSelectedDress(1, garmentCategoryKey(GarmentCategory::Top)), 3) << "the outfit stays stored";
    EXPECT_EQ(playing(), "ZZ_1_normal");
    EXPECT_TRUE(girl->getCurrent(0)->getLoop());
    // Five seconds with nothing touched: the idle must still be playing, not stop or give way to a
    // reaction.
    h.stepSeconds(5);
    EXPECT_EQ(playing(), "ZZ_1_normal");
}

TEST_F(SceneTest, AReactionReplacesTheRunningOneAndHandsBackToTheIdle) {
    open();
    ws->playHappy1Animation();
    h.step();
    EXPECT_EQ(playing(), "ZZ_2_xiao");
    // No frame is stepped before the next check, so the second reaction has to replace the first
    // at once and not wait in line behind it.
    ws->playHappy2Animation();  // at once, on the same track
    EXPECT_EQ(playing(), "ZZ_3_gaoxing");
    EXPECT_FALSE(ws->getGirl()->getCurrent(0)->getLoop());
    // Emptied here so that the listener messages checked below come from the reaction ending and
    // the idle taking over, not from the changes above.
    h.clearLog();
    // Long enough for the reaction, which does not loop, to run out and the idle to return.
    h.stepSeconds(1.6f);
    EXPECT_EQ(playing(), "ZZ_1_normal");
    EXPECT_TRUE(ws->getGirl()->getCurrent(0)->getLoop());
    EXPECT_TRUE(h.logContains("--- CompleteListener"));
    EXPECT_TRUE(h.logContains("--- StartListener"));
}

TEST_F(SceneTest, InmobiTwiceOnOpeningAndTheStickyWidgetWhileOnScreen) {
    open();
    EXPECT_EQ(javaCalls("showInmobi"), 2u);
    auto sticky = callsOf("showMCAdStickee");
    ASSERT_EQ(sticky.size(), 1u);
    EXPECT_EQ(sticky[0].arg(0), "true");
    EXPECT_EQ(sticky[0].arg(1), "4");
    // Leaving the scene is what should send the second call. From here on the workshop may be
    // gone, so the checks read the recorded calls and no longer touch ws.
    h.replaceScene(engine::Scene::create());
    h.step();
    // Fetched again because the earlier result is a copy taken before the scene changed; the
    // opening call is still in the list, so the new one is at index 1.
    sticky = callsOf("showMCAdStickee");
    ASSERT_EQ(sticky.size(), 2u);
    EXPECT_EQ(sticky[1].arg(0), "false");
    EXPECT_EQ(sticky[1].arg(1), "4");
}

} // namespace
