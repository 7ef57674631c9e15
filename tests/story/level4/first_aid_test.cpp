// The first aid: the veil and the girl, the desk, the three aids in turn, a miss, and the
// balloons whose end passes level 4 and hands the room to the display scene.
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "tests/story/level4/CleaningTestKit.h"
#include "ui/UI_CheerfulBalloon.h"

namespace {

using level4test::CleaningTest;
using level4test::Room;
using engine::Vec2;

// Starts tests at the first aid without playing the close-ups: the room's own end methods are
// called directly. The girl is still walking when startFirstAid returns, so a test that drags an
// aid must first wait until that aid is touchable.
class FirstAidTest : public CleaningTest {
protected:
    Room* startFirstAid() {
        Room* r = openRoom();
        // The three spots cleaned (their arrows gone, so no tap opens them), then the first aid.
        r->Cleaning_End_shafa();
        r->Cleaning_End_bingxiang();
        r->Cleaning_End_zhuozi();
        r->Cleaning_AllEnd();
        h.step();
        return r;
    }
};

// Looks at three moments: one frame after the start, 0.3 s later when the veil has faded in, and
// the girl's arrival, when only the first aid is unlocked.
TEST_F(FirstAidTest, TheGirlWalksInOverAWhiteVeilAndNoAidMovesBeforeSheHasArrived) {
    Room* r = startFirstAid();
    engine::spine::SkeletonAnimation* girl = r->getGirl();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->getLocalZOrder(), 101);
    EXPECT_EQ(girl->getCurrent(0)->getAnimationName(), "SS_0_zou");
    // The veil is found by its type among the layer's children; with several colour layers the
    // last one would be taken. The z-orders checked in this test stack the veil (100) under the
    // girl (101) and the aids (104).
    engine::LayerColor* veil = nullptr;
    for (engine::Node* child : r->getHomeLayer()->childrenInOrder())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) veil = layer;
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getLocalZOrder(), 100);
    EXPECT_EQ(veil->getColor(), engine::Color3B(255, 255, 255));
    ASSERT_EQ(r->getAidArray().size(), 3u);
    for (KVTouchableSprite* aid : r->getAidArray()) {
        EXPECT_FALSE(aid->isTouchEnabled());
        // The aid pictures lie unseen until they are picked up; what the player sees before that
        // are the icons, dark until their turn comes.
        EXPECT_EQ(aid->getOpacity(), 0);
        EXPECT_EQ(aid->getLocalZOrder(), 104);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r->getAidIcon(i)->getColor(), engine::Color3B(50, 50, 50));
    EXPECT_EQ(r->getAidTip(), nullptr);
    h.stepSeconds(0.3f);
    EXPECT_EQ(veil->getOpacity(), 100);
    ASSERT_TRUE(h.stepUntil([r] { return r->getAidArray().at(0)->isTouchEnabled(); }, 600));
    EXPECT_EQ(r->getAidIcon(0)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FALSE(r->getAidArray().at(1)->isTouchEnabled());
    ASSERT_NE(r->getAidTip(), nullptr);
    EXPECT_TRUE(r->getAidTip()->isVisible());
}

TEST_F(FirstAidTest, TheAidsAreOfferedOneAfterAnotherEachPlayingItsAnimation) {
    Room* r = startFirstAid();
    const char* animations[] = {"SS_2_zhijin", "SS_3_yaoshui_2", "SS_4_ckt_2"};
    int given = 0;
    // The callback runs 0.4 s after each drop, while that aid's animation is playing, so `given`
    // is both the count and the index of the expected animation. The "girl" step comes before any
    // aid and is skipped.
    giveFirstAid([&](const char* step) {
        if (std::string(step) == "girl") return;
        SCOPED_TRACE(step);
        EXPECT_EQ(r->getGirl()->getCurrent(0)->getAnimationName(), animations[given]);
        // While one aid is at work none can be picked up, not even the next in turn.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(r->getAidArray().at(static_cast<size_t>(i))->isTouchEnabled());
        ++given;
    });
    // Shows that the callback ran for all three aids; giveFirstAid returns early on a failure, and
    // the checks inside would then be passed over.
    EXPECT_EQ(given, 3);
    EXPECT_EQ(r->getAidDone(), std::vector<bool>(3, true));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(r->getAidArray().at(static_cast<size_t>(i))->isVisible());
}

TEST_F(FirstAidTest, TheLotionsIconSwitchesWhileDraggedBackOnAMissAndStaysOnAHit) {
    Room* r = startFirstAid();
    ASSERT_TRUE(h.stepUntil([r] { return r->getAidArray().at(0)->isTouchEnabled(); }, 600));
    KVTouchableSprite* tissue = r->getAidArray().at(0);
    // The lotion is second in turn, so the tissue has to be given before it unlocks. The checks
    // that follow run without a frame in between: a hit takes effect at once.
    drag(tissue, [r] { return boxMiddle(r->getAidTarget()); });
    ASSERT_EQ(r->getCurrentAidIndex(), 0);
    EXPECT_FALSE(tissue->isVisible());
    EXPECT_EQ(r->getGirl()->getCurrent(0)->getAnimationName(), "SS_2_zhijin");
    ASSERT_TRUE(h.stepUntil([r] { return r->getAidArray().at(1)->isTouchEnabled(); }, 600));
    KVTouchableSprite* lotion = r->getAidArray().at(1);
    engine::Sprite* icon = r->getAidIcon(1);

    // A miss: the picture glides home, is unseen again, the icon is back and no longer pulses.
    h.touchDown(h.worldCenter(lotion));
    EXPECT_EQ(lotion->getOpacity(), 255);
    EXPECT_TRUE(icon->isShowingFile("shoushi_xzt_yaoshui_2.png"));
    EXPECT_TRUE(r->getAidTip()->isVisible());
    h.touchMove(Vec2(600, 300));
    h.touchUp(Vec2(600, 300));
    EXPECT_FALSE(r->getAidTip()->isVisible());
    h.stepSeconds(0.3f);
    EXPECT_EQ(lotion->getPosition(), r->getAidHomes()[1]);
    EXPECT_EQ(lotion->getOpacity(), 0);
    EXPECT_EQ(lotion->getLocalZOrder(), 2) << "under the desk from now on";
    EXPECT_TRUE(lotion->isTouchEnabled());
    EXPECT_TRUE(icon->isShowingFile("shoushi_xzt_yaoshui_1.png"));
    // Two readings half a second apart must be equal; an icon that still pulsed would have changed
    // its scale.
    const float scale = icon->getScale();
    h.stepSeconds(0.5f);
    EXPECT_EQ(icon->getScale(), scale) << "the pulse stopped at the pick-up";

    // The drop is tested at the picture's anchor, not at the finger.
    const engine::Rect box = r->getAidTarget()->getBoundingBox();
    const Vec2 justOutside = world(r->getAidTarget()->getParent(), Vec2(box.getMaxX() + 30, box.getMidY()));
    h.touchDown(h.worldCenter(lotion));
    // The grip is the way from the anchor to the finger. With the anchor at (100, 100) and the
    // middle at (140, 120) it is (40, 20), and a finger at target + grip puts the anchor exactly
    // on the target.
    const Vec2 grip = h.worldCenter(lotion) - anchorOnScreen(lotion);
    h.touchMove(justOutside + grip);
    EXPECT_EQ(r->getCurrentAidIndex(), -1);
    // The hit is taken during the move, before the finger is lifted. The lift at (0, 0) then shows
    // that the place of the lift no longer matters.
    h.touchMove(boxMiddle(r->getAidTarget()) + grip);
    EXPECT_EQ(r->getCurrentAidIndex(), 1);
    h.touchUp(Vec2(0, 0));
    EXPECT_TRUE(icon->isShowingFile("shoushi_xzt_yaoshui_2.png"));
    EXPECT_EQ(r->getGirl()->getCurrent(0)->getAnimationName(), "SS_3_yaoshui_2");
}

TEST_F(FirstAidTest, TheBandAidRaisesTheBalloonsWhoseEndPassesLevel4AndShowsTheRoom) {
    Room* r = startFirstAid();
    // Kept from before the scene change, because the end of the test follows this same layer into
    // the display scene.
    engine::Layer* home = r->getHomeLayer();
    giveFirstAid();
    auto* balloons = h.findFirst<UI_CheerfulBalloon>();
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(balloons->getLocalZOrder(), 160);
    EXPECT_EQ(balloons->getParent(), h.runningScene());
    // Read while the balloons are still up: the pass is stored only at their end, not when the
    // band-aid is given.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_4_PASSED_1"));
    ASSERT_TRUE(h.stepUntil([this] { return screen<LQT_DisplayScene>() != nullptr; }, 600));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_4_PASSED_1"));
    EXPECT_EQ(game()->getSceneId(), 4);
    EXPECT_NE(h.findFirst<engine::spine::SkeletonAnimation>(), nullptr) << "the girl comes along";
    EXPECT_NE(h.findSpriteByFile("shoushi_ztdz_smt_2.jpg", home), nullptr);
    // Climbs to the node without a parent; if the layer had been left behind, the climb would not
    // end at the running scene.
    engine::Node* top = home;
    while (top->getParent()) top = top->getParent();
    EXPECT_EQ(top, h.runningScene()) << "the display scene holds the room layer";
}

} // namespace
