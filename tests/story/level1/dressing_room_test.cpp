// The dressing room: the girl undressed on entry, tabs that slide their garments in and out,
// a garment put on at its marker, dropped anywhere else, or dragged while the room is busy, and
// the done and reset buttons.
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_DressingRoomScene.h"
#include "story/navigation/LQT_SelectGirlsScene.h"
#include "tests/story/level1/Level1TestKit.h"
#include "ui/KVTouchableSprite.h"

using engine::Vec2;
using Cat = GarmentCategory;

namespace {

constexpr float W = 640, H = 960;

class RoomTest : public level1test::Level1Test {
protected:
    RoomTest() { setRound(true, false, true, false, 2); }

    LQT_DressingRoomScene* showRoom() {
        show(LQT_DressingRoomScene::createScene());
        room = screen<LQT_DressingRoomScene>();
        return room;
    }

    // Taps the category's tab and waits until its garments are in and the room is free.
    void openTab(Cat c) {
        h.tapNode(room->getTab(c));
        h.stepSeconds(0.45f);
    }

    // The drop marker's place on screen, as the room shows it.
    Vec2 marker() const { return room->getSkeleton()->convertToWorldSpace(room->getTipSprite()->getPosition()); }

    // Picks the garment up and drags it until its centre is on the marker; the finger stays down.
    void dragOntoMarker(KVTouchableSprite* garment) {
        const Vec2 from = h.worldCenter(garment);
        h.touchDown(from);
        const Vec2 to = marker();
        h.touchMove(from + (to - from) * 0.5f);
        h.touchMove(to);
    }

    Vec2 slot(int i) const { return Vec2(W / 5 * (static_cast<float>(i) + 0.5f), 0.08f * H); }

    bool tabsEnabled() const { return room->getLeftMenu()->isEnabled() && room->getRightMenu()->isEnabled(); }

    LQT_DressingRoomScene* room = nullptr;
};

TEST_F(RoomTest, TheGirlStartsUndressedWithNothingInTheTray) {
    store(2, Cat::Dress, 4);
    store(2, Cat::Shoes, 2);
    store(1, Cat::Top, 3);
    ASSERT_NE(showRoom(), nullptr);
    for (int c = 0; c < kGarmentCategoryCount; ++c) EXPECT_EQ(stored(2, Cat(c)), 0) << c;
    EXPECT_EQ(stored(1, Cat::Top), 3) << "only her outfit is cleared";
    auto* girl = room->getSkeleton();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(room->getGirl(), 2);
    EXPECT_EQ(girl->getSkeleton()->getSkin()->getName(), "renwu2");
    EXPECT_EQ(girl->getPosition(), Vec2(W / 2, 70));
    EXPECT_EQ(shown(girl, "rw_top"), "rw2_top");
    EXPECT_EQ(shown(girl, "rw_up"), "rw2_up");
    EXPECT_EQ(shown(girl, "dressup_dress"), "");
    EXPECT_EQ(playing(girl, 0), "rwdj_normal");
    EXPECT_TRUE(girl->getCurrent(0)->getLoop());
    EXPECT_FALSE(room->getTipSprite()->isVisible());
    EXPECT_FALSE(h.isShown(room->getDoneButton()));
    EXPECT_FALSE(h.isShown(room->getResetButton()));
    for (int c = 0; c < kGarmentCategoryCount; ++c) EXPECT_EQ(room->getGarment(Cat(c), 0), nullptr);
    EXPECT_EQ(room->getCurrentTab(), nullptr);
    const Vec2 tabPlaces[] = {{0.13f * W, 0.4f * H}, {0.13f * W, 0.2f * H}, {0.88f * W, 0.4f * H},
                              {0.88f * W, 0.2f * H}, {0.88f * W, 0.6f * H}};
    for (int c = 0; c < kGarmentCategoryCount; ++c) {
        EXPECT_EQ(room->getTab(Cat(c))->getPosition(), tabPlaces[c]) << c;
        EXPECT_EQ(room->getTab(Cat(c))->getTag(), c);
    }
    // Top and trousers on the left, the rest on the right.
    EXPECT_EQ(room->getTab(Cat::Trousers)->getParent(), room->getLeftMenu());
    EXPECT_EQ(room->getTab(Cat::Headwear)->getParent(), room->getRightMenu());
    auto* gift = h.findSpriteByFile("common/ui_gift.png");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getParent()->getParent()->getPosition(), Vec2(0.13f * W, 0.6f * H));
    ASSERT_EQ(javaCalls("showMCAdStickee"), 1u);
    EXPECT_EQ(callsOf("showMCAdStickee")[0].arg(0), "true");
}

// The tray's table stands along the bottom edge, drawn over the girl: it must leave her feet
// in sight, or the shoes she is given vanish under it.
TEST_F(RoomTest, TheTableAlongTheBottomLeavesTheGirlsShoesInSight) {
    ASSERT_NE(showRoom(), nullptr);
    engine::Sprite* table = h.findSpriteByFile("ui_table_2.png");
    ASSERT_NE(table, nullptr);
    const float tableHeight = table->getContentSize().height;
    EXPECT_EQ(table->getPosition(), Vec2(W / 2, tableHeight / 2));
    EXPECT_FLOAT_EQ(table->getScaleX(), H / W);
    const float tableTop = table->convertToWorldSpace(Vec2(0, tableHeight)).y;

    auto* girl = room->getSkeleton();
    ASSERT_NE(girl, nullptr);
    DressOnBodyFlags flags{};
    for (int shoes = 0; shoes <= 5; ++shoes) {
        SCOPED_TRACE(shoes);
        if (shoes) putOnGarment(girl, room->getGirl(), Cat::Shoes, shoes, flags);
        girl->update(0);
        const engine::Rect box = girl->getBoundingBox();
        const float feet = girl->getParent()->convertToWorldSpace(box.origin).y;
        EXPECT_GE(feet, tableTop);
    }
}

TEST_F(RoomTest, EachTabBringsItsFiveGarmentsIntoTheTray) {
    struct Case {
        Cat category;
        const char* format;
        int tagBase;
        float anchorY;
    };
    const Case cases[] = {{Cat::Top, "hz_xzt_yf_%d.png", 5020, 0.5f},
                          {Cat::Trousers, "hz_xzt_kz_%d.png", 5030, 0.5104167f},
                          {Cat::Shoes, "hz_xzt_xz_%d.png", 5040, 0.5104167f},
                          {Cat::Headwear, "hz_xzt_ts_%d.png", 5050, 0.5104167f},
                          {Cat::Dress, "hz_xzt_qz_%d.png", 5060, 0.5104167f}};
    ASSERT_NE(showRoom(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        h.tapNode(room->getTab(c.category));
        EXPECT_EQ(room->getCurrentTab(), room->getTab(c.category));
        EXPECT_TRUE(room->isClothingRunning());
        for (int i = 0; i < kGarmentsPerCategory; ++i) {
            KVTouchableSprite* g = room->getGarment(c.category, i);
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->isShowingFile(engine::format(c.format, i + 1)));
            EXPECT_EQ(g->getTag(), c.tagBase + i);
            EXPECT_FLOAT_EQ(g->getScale(), 0.8f);
            EXPECT_FLOAT_EQ(g->getAnchorPoint().y, c.anchorY);
            EXPECT_GT(g->getPosition().x, W * 0.5f) << "comes in from the right";
            EXPECT_FALSE(g->isTouchEnabled());
        }
        h.stepSeconds(0.3f);
        for (int i = 0; i < kGarmentsPerCategory; ++i) {
            EXPECT_EQ(room->getGarment(c.category, i)->getPosition(), slot(i));
            EXPECT_TRUE(room->getGarment(c.category, i)->isTouchEnabled());
        }
        EXPECT_TRUE(room->isClothingRunning()) << "busy for 0.4 s";
        h.stepSeconds(0.1f);
        EXPECT_FALSE(room->isClothingRunning());
    }
}

TEST_F(RoomTest, AnOpenedTabSendsTheOthersOutLeftAndBringsThemBackFromThere) {
    ASSERT_NE(showRoom(), nullptr);
    openTab(Cat::Top);
    // The open tab again, or another tab while the tray is busy, does nothing.
    h.tapNode(room->getTab(Cat::Top));
    EXPECT_FALSE(room->isClothingRunning());
    h.tapNode(room->getTab(Cat::Shoes));
    h.step(5);
    h.tapNode(room->getTab(Cat::Dress));
    EXPECT_EQ(room->getCurrentTab(), room->getTab(Cat::Shoes));
    EXPECT_EQ(room->getGarment(Cat::Dress, 0), nullptr);
    h.stepSeconds(0.45f);
    for (int i = 0; i < kGarmentsPerCategory; ++i) {
        EXPECT_EQ(room->getGarment(Cat::Top, i)->getPosition(), Vec2(-1.2f * W, slot(i).y));
        EXPECT_FALSE(room->getGarment(Cat::Top, i)->isTouchEnabled());
        EXPECT_EQ(room->getGarment(Cat::Shoes, i)->getPosition(), slot(i));
    }
    h.tapNode(room->getTab(Cat::Top));
    h.step(3);
    EXPECT_LT(room->getGarment(Cat::Top, 0)->getPosition().x, slot(0).x) << "back in from the left";
    h.stepSeconds(0.45f);
    EXPECT_EQ(room->getGarment(Cat::Top, 2)->getPosition(), slot(2));
    EXPECT_EQ(room->getGarment(Cat::Shoes, 2)->getPosition(), Vec2(-1.2f * W, slot(2).y));
}

// Each garment put on at its marker: the marker's place, the girl's reaction, the stored
// number, and the icon's way back into the tray.
TEST_F(RoomTest, AGarmentOnItsMarkerIsPutOnAndItsIconComesBack) {
    struct Case {
        Cat category;
        int index;
        const char* bone;
        Vec2 offset;
        const char* animation;
        const char* slot;
        const char* attachment;
    };
    const Case cases[] = {
        {Cat::Top, 0, "xiongbu", {0, 5}, "HZ_1_duanxiu", "dressup_shangyi", "dress_shangyi_1"},
        {Cat::Trousers, 3, "qunbai_3", {-20, -20}, "HZ_2_duanku", "dress_kudang_1", "dress_kudang_4"},
        {Cat::Shoes, 1, "jiao_z", {-30, -20}, "HZ_5_fashi", "dress_x_z", "dress_x_z_2"},
        {Cat::Headwear, 4, "toubu", {10, 90}, "HZ_5_fashi", "dressup_ts_1", "dressup_ts_5"},
        {Cat::Dress, 2, "xiongbu", {10, -50}, "HZ_3_qunzi", "dressup_dress", "dressup_dress_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        ASSERT_NE(showRoom(), nullptr);
        openTab(c.category);
        KVTouchableSprite* garment = room->getGarment(c.category, c.index);
        h.touchDown(h.worldCenter(garment));
        // Marked on its bone (which the idle has moved a little since), and drawn over the other
        // garments; the tabs wait.
        const auto* bone = room->getSkeleton()->findBone(c.bone);
        const Vec2 expected = Vec2(bone->getWorldX(), bone->getWorldY()) + c.offset;
        EXPECT_NEAR(room->getTipSprite()->getPosition().x, expected.x, 1.0f);
        EXPECT_NEAR(room->getTipSprite()->getPosition().y, expected.y, 1.0f);
        EXPECT_TRUE(room->getTipSprite()->isVisible());
        EXPECT_EQ(garment->getLocalZOrder(), 5);
        EXPECT_FALSE(tabsEnabled());
        const Vec2 to = marker();
        h.touchMove(to);
        // On at once, while the finger is still down.
        EXPECT_EQ(stored(2, c.category), c.index + 1);
        EXPECT_TRUE(room->getDressOnBody()[static_cast<size_t>(c.category)]);
        EXPECT_EQ(shown(room->getSkeleton(), c.slot), c.attachment);
        EXPECT_EQ(playing(room->getSkeleton(), 1), c.animation);
        EXPECT_EQ(playing(room->getSkeleton(), 0), "rwdj_normal");
        EXPECT_FALSE(garment->isVisible());
        EXPECT_FALSE(garment->isTouchEnabled());
        EXPECT_FALSE(room->getTipSprite()->isVisible());
        EXPECT_TRUE(h.isShown(room->getDoneButton()));
        EXPECT_FALSE(h.isShown(room->getResetButton()));
        h.touchUp(to);
        EXPECT_TRUE(room->isClothingRunning());

        h.stepSeconds(1.3f);
        EXPECT_TRUE(h.isShown(room->getResetButton()));
        EXPECT_TRUE(room->getResetButton()->isEnabled());
        EXPECT_TRUE(tabsEnabled());
        EXPECT_TRUE(garment->isVisible());
        EXPECT_LT(garment->getPosition().y, 0) << "rises from below the screen";
        EXPECT_TRUE(room->isClothingRunning());
        h.stepSeconds(0.3f);
        EXPECT_EQ(garment->getPosition(), slot(c.index));
        EXPECT_FLOAT_EQ(garment->getScale(), 0.8f);
        EXPECT_TRUE(garment->isTouchEnabled());
        EXPECT_FALSE(room->isClothingRunning());
    }
}

TEST_F(RoomTest, AGarmentLetGoAnywhereElseFliesBackToItsSlot) {
    for (Cat c : {Cat::Top, Cat::Trousers, Cat::Shoes, Cat::Headwear, Cat::Dress}) {
        SCOPED_TRACE(static_cast<int>(c));
        ASSERT_NE(showRoom(), nullptr);
        openTab(c);
        KVTouchableSprite* garment = room->getGarment(c, 4);
        const Vec2 from = h.worldCenter(garment);
        h.touchDown(from);
        h.touchMove(Vec2(600, 720));
        h.touchUp(Vec2(600, 720));
        EXPECT_FALSE(room->getTipSprite()->isVisible());
        EXPECT_EQ(garment->getLocalZOrder(), 3);
        EXPECT_FALSE(tabsEnabled());
        h.stepSeconds(0.3f);
        EXPECT_EQ(garment->getPosition(), slot(4));
        EXPECT_TRUE(tabsEnabled());
        EXPECT_EQ(stored(2, c), 0);
        EXPECT_FALSE(h.isShown(room->getDoneButton()));
    }
    // Touched and let go without moving: the same.
    openTab(Cat::Top);
    KVTouchableSprite* top = room->getGarment(Cat::Top, 1);
    h.tap(h.worldCenter(top));
    EXPECT_FALSE(tabsEnabled());
    h.stepSeconds(0.3f);
    EXPECT_TRUE(tabsEnabled());
    EXPECT_EQ(top->getPosition(), slot(1));
}

// A drag that starts while the room is busy follows the finger but never puts its garment on,
// not even over the marker a previous drag left behind, and flies back when let go.
TEST_F(RoomTest, ADragStartedWhileTheRoomIsBusyPutsNothingOn) {
    enum class Busy { TraySlidingIn, PutOnRunning };
    for (Busy busy : {Busy::TraySlidingIn, Busy::PutOnRunning}) {
        SCOPED_TRACE(busy == Busy::TraySlidingIn ? "tray sliding in" : "put-on running");
        ASSERT_NE(showRoom(), nullptr);
        // A first drag leaves the marker on the chest.
        openTab(Cat::Top);
        KVTouchableSprite* first = room->getGarment(Cat::Top, 0);
        h.touchDown(h.worldCenter(first));
        const Vec2 chest = marker();
        h.touchUp(h.worldCenter(first));
        h.stepSeconds(0.4f);

        KVTouchableSprite* late = nullptr;
        if (busy == Busy::TraySlidingIn) {
            // The shoes take touches after 0.3 s; the room is busy until 0.4 s.
            h.tapNode(room->getTab(Cat::Shoes));
            h.stepSeconds(0.32f);
            ASSERT_TRUE(room->isClothingRunning());
            late = room->getGarment(Cat::Shoes, 0);
            ASSERT_TRUE(late->isTouchEnabled());
        } else {
            dragOntoMarker(room->getGarment(Cat::Top, 1));
            h.touchUp(marker());
            ASSERT_TRUE(room->isClothingRunning());
            late = room->getGarment(Cat::Top, 3);
        }
        const int storedBefore = stored(2, Cat::Top);
        const Vec2 from = h.worldCenter(late);
        const Vec2 home = late->getPosition();
        h.touchDown(from);
        EXPECT_FALSE(room->getTipSprite()->isVisible()) << "no marker for a drag the room did not take";
        h.stepSeconds(busy == Busy::TraySlidingIn ? 0.15f : 1.7f);
        ASSERT_FALSE(room->isClothingRunning());
        h.touchMove(from + (chest - from) * 0.5f);
        h.touchMove(chest);
        EXPECT_TRUE(late->isVisible());
        EXPECT_LT((h.worldCenter(late) - chest).length(), 2.f) << "it follows the finger";
        EXPECT_EQ(stored(2, Cat::Shoes), 0);
        EXPECT_EQ(stored(2, Cat::Top), storedBefore);
        h.touchUp(chest);
        h.stepSeconds(0.3f);
        EXPECT_EQ(late->getPosition(), home);
        EXPECT_TRUE(tabsEnabled());
    }
}

TEST_F(RoomTest, DoneRightAfterTheFirstGarmentStoresTheLevelAndGoesBackToThePicker) {
    ASSERT_NE(showRoom(), nullptr);
    openTab(Cat::Dress);
    dragOntoMarker(room->getGarment(Cat::Dress, 1));
    h.touchUp(marker());
    engine::AudioEngine::getInstance()->clearCalls();
    h.stepSeconds(0.2f);
    h.tapNode(room->getDoneButton());
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);
    EXPECT_FALSE(game()->getIsFirstIn());
    EXPECT_EQ(game()->getSceneId(), 1);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_1_PASSED_1"));
    h.step();
    auto* picker = screen<LQT_SelectGirlsScene>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(screen<LQT_DressingRoomScene>(), nullptr);
    EXPECT_EQ(shown(picker->getGirl(2), "dressup_dress"), "dressup_dress_2");
    EXPECT_FALSE(h.isShown(picker->getGirlArrow(2)));
    EXPECT_TRUE(h.isShown(picker->getDoneButton()));
    EXPECT_EQ(callsOf("showMCAdStickee").back().arg(0), "true");
}

TEST_F(RoomTest, ResetBringsTheSameGirlBackUndressed) {
    ASSERT_NE(showRoom(), nullptr);
    openTab(Cat::Headwear);
    dragOntoMarker(room->getGarment(Cat::Headwear, 0));
    h.touchUp(marker());
    h.stepSeconds(1.35f);
    ASSERT_TRUE(h.isShown(room->getResetButton()));
    LQT_DressingRoomScene* before = room;
    engine::AudioEngine::getInstance()->clearCalls();
    h.tapNode(room->getResetButton());
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);
    h.step();
    room = screen<LQT_DressingRoomScene>();
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room, before);
    EXPECT_EQ(room->getGirl(), 2);
    EXPECT_EQ(stored(2, Cat::Headwear), 0);
    EXPECT_EQ(shown(room->getSkeleton(), "dressup_ts_1"), "");
    EXPECT_FALSE(h.isShown(room->getDoneButton()));
    EXPECT_FALSE(game()->getIsFirstIn());
}

} // namespace
