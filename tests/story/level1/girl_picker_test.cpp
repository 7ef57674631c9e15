// The girl picker: a new round clears the outfits, the arrows and the done button follow the
// round, a tap opens the dressing room for one girl, each girl's idle chain, and done.
#include <array>

#include "engine/base/Random.h"
#include "engine/core/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "ui/RMBgLayer.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_DressingRoomScene.h"
#include "story/navigation/LQT_SelectGirlsScene.h"
#include "tests/story/level1/Level1TestKit.h"

using engine::Rect;
using engine::Vec2;
using engine::spine::SkeletonAnimation;

namespace {

class PickerTest : public level1test::Level1Test {
protected:
    LQT_SelectGirlsScene* showPicker() {
        show(LQT_SelectGirlsScene::createScene());
        return screen<LQT_SelectGirlsScene>();
    }

    // A point inside girl g's box (world space: the girls layer is full-window at the origin).
    static Vec2 onGirl(LQT_SelectGirlsScene* picker, int g) {
        const Rect box = picker->getGirl(g)->getBoundingBox();
        return Vec2(box.getMidX(), box.getMidY());
    }
};

TEST_F(PickerTest, ANewRoundClearsEveryOutfitAndShowsEveryGirlUndressedWithAnArrow) {
    for (int g = 1; g <= 3; ++g) store(g, GarmentCategory::Dress, 2);
    store(2, GarmentCategory::Headwear, 4);
    LQT_SelectGirlsScene* picker = showPicker();
    ASSERT_NE(picker, nullptr);
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        for (int c = 0; c < kGarmentCategoryCount; ++c) {
            const std::string key = engine::format("body_loveSt_%d_%s", g, garmentCategoryKey(GarmentCategory(c)));
            EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1), 0) << key;
        }
        SkeletonAnimation* girl = picker->getGirl(g);
        ASSERT_NE(girl, nullptr);
        const std::string n = std::to_string(g);
        EXPECT_EQ(shown(girl, "rw_top"), "rw" + n + "_top");
        EXPECT_EQ(shown(girl, "rw_up"), "rw" + n + "_up");
        EXPECT_EQ(shown(girl, "dressup_dress"), "");
        EXPECT_EQ(shown(girl, "dressup_ts_1"), "");
        EXPECT_TRUE(h.isShown(picker->getGirlArrow(g)));
    }
    EXPECT_FALSE(h.isShown(picker->getDoneButton()));
    EXPECT_TRUE(game()->getIsFirstIn()) << "the picker leaves the round's start to the dressing room";
    EXPECT_GE(javaCalls("showInmobi"), 2u);
    ASSERT_EQ(javaCalls("showMCAdStickee"), 1u);
    EXPECT_EQ(callsOf("showMCAdStickee")[0].arg(0), "true");
}

TEST_F(PickerTest, TheGirlsStandInARowUnderTheBannerWithTheDoneButtonAtTheRight) {
    LQT_SelectGirlsScene* picker = showPicker();
    ASSERT_NE(picker, nullptr);
    const float W = 640, H = 960;
    const Vec2 places[] = {{W / 2 - 190, 60}, {W / 2, 100}, {W / 2 + 190, 60}};
    const char* skins[] = {"renwu1", "renwu2", "renwu3"};
    for (int g = 1; g <= 3; ++g) {
        SkeletonAnimation* girl = picker->getGirl(g);
        EXPECT_EQ(girl->getPosition(), places[g - 1]);
        EXPECT_EQ(girl->getSkeleton()->getSkin()->getName(), skins[g - 1]);
        EXPECT_EQ(girl->getParent(), picker->getGirlsLayer());
        // Over the bone of her hair slot, in the setup pose.
        const auto& bone = girl->findSlot("rw2_hair")->getBone();
        EXPECT_EQ(picker->getGirlArrow(g)->getPosition(), Vec2(bone.getWorldX(), bone.getWorldY() + 750));
    }
    const engine::Size hs = uitest::manifestSize("common/ui_ad.png");
    const engine::Size done = uitest::manifestSize("common/ui_done_3.png");
    EXPECT_EQ(picker->getDoneButton()->getPosition(), Vec2(W - done.width / 2, H - hs.height - done.height / 2 - 20));
    engine::Sprite* banner = h.findSpriteByFile("common/ui_ad.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getBoundingBox(), Rect(0, H - hs.height, W, hs.height));
}

// The arrows and the done button for each state of the round.
TEST_F(PickerTest, ArrowsAndDoneFollowTheRound) {
    struct Case {
        const char* what;
        std::array<bool, 3> selectable;
        bool newRound;
        bool doneShown;
    };
    const Case cases[] = {
        {"nobody picked yet", {true, true, true}, true, false},
        {"girl 2 dressed", {true, false, true}, false, true},
        {"girls 1 and 3 dressed", {false, true, false}, false, true},
        {"every girl dressed", {false, false, false}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRound(c.selectable[0], c.selectable[1], c.selectable[2], c.newRound, 0);
        LQT_SelectGirlsScene* picker = showPicker();
        ASSERT_NE(picker, nullptr);
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(h.isShown(picker->getGirlArrow(g)), c.selectable[g - 1]) << g;
        EXPECT_EQ(h.isShown(picker->getDoneButton()), c.doneShown);
        // The done button's own arrow hangs from the middle of its bottom edge and bobs with it.
        auto* doneArrow = h.findSpriteByFile("common/jiantou 2.png");
        ASSERT_NE(doneArrow, nullptr);
        EXPECT_EQ(doneArrow->getParent(), picker->getDoneButton());
        EXPECT_EQ(h.isShown(doneArrow), c.doneShown);
    }
}

TEST_F(PickerTest, BackFromTheDressingRoomTheGirlWearsHerOutfitAndNothingIsCleared) {
    setRound(true, false, true, false, 0);
    store(2, GarmentCategory::Dress, 3);
    store(2, GarmentCategory::Shoes, 1);
    store(1, GarmentCategory::Top, 5);  // left from an earlier round: not cleared either
    LQT_SelectGirlsScene* picker = showPicker();
    ASSERT_NE(picker, nullptr);
    SkeletonAnimation* girl2 = picker->getGirl(2);
    EXPECT_EQ(shown(girl2, "dressup_dress"), "dressup_dress_3");
    EXPECT_EQ(shown(girl2, "dress_x_z"), "dress_x_z_1");
    EXPECT_EQ(shown(girl2, "rw_top"), "");
    EXPECT_EQ(stored(2, GarmentCategory::Dress), 3);
    EXPECT_EQ(stored(1, GarmentCategory::Top), 5);
}

// Each tap: who is marked as picked, and for whom the dressing room opens (0: it does not).
TEST_F(PickerTest, ATapOpensTheDressingRoomForOneGirl) {
    enum class Where { Girl1, Girl3, Girls1And2, Girls2And3, Outside };
    struct Case {
        const char* what;
        std::array<bool, 3> selectable;
        Where where;
        int opensFor;
    };
    const Case cases[] = {
        {"girl 1", {true, true, true}, Where::Girl1, 1},
        {"girl 3", {true, true, true}, Where::Girl3, 3},
        {"outside every girl", {true, true, true}, Where::Outside, 0},
        {"a girl already picked", {true, true, false}, Where::Girl3, 0},
        {"where girls 1 and 2 overlap: the one on top", {true, true, true}, Where::Girls1And2, 2},
        {"where girls 2 and 3 overlap: the one on top", {true, true, true}, Where::Girls2And3, 3},
        {"where girl 2 is picked and girl 1 is not", {true, false, true}, Where::Girls1And2, 1},
        {"every girl picked", {false, false, false}, Where::Girls1And2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRound(c.selectable[0], c.selectable[1], c.selectable[2], false, 0);
        LQT_SelectGirlsScene* picker = showPicker();
        ASSERT_NE(picker, nullptr);
        const Rect b1 = picker->getGirl(1)->getBoundingBox();
        const Rect b2 = picker->getGirl(2)->getBoundingBox();
        const Rect b3 = picker->getGirl(3)->getBoundingBox();
        Vec2 at;
        switch (c.where) {
        case Where::Girl1: at = Vec2(b1.getMinX() + 10, b1.getMidY()); break;
        case Where::Girl3: at = Vec2(b3.getMaxX() - 10, b3.getMidY()); break;
        case Where::Girls1And2: at = Vec2((b1.getMaxX() + b2.getMinX()) / 2, 400); break;
        case Where::Girls2And3: at = Vec2((b2.getMaxX() + b3.getMinX()) / 2, 400); break;
        case Where::Outside: at = Vec2(320, 900); break;
        }
        if (c.where == Where::Girls1And2) {
            ASSERT_TRUE(b1.containsPoint(at) && b2.containsPoint(at));
        }
        if (c.where == Where::Girls2And3) {
            ASSERT_TRUE(b2.containsPoint(at) && b3.containsPoint(at));
        }
        engine::Scene* pickerScene = h.runningScene();
        h.tap(at);
        const std::array<bool, 3> after = {game()->getIsFirstGirl(), game()->getIsSecondGirl(),
                                           game()->getIsThirdGirl()};
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(after[g - 1], c.selectable[g - 1] && g != c.opensFor) << "girl " << g;
        EXPECT_EQ(game()->getPillowGirlIndex(), c.opensFor);
        if (c.opensFor) {
            EXPECT_NE(dynamic_cast<engine::TransitionFade*>(h.runningScene()), nullptr) << "fades in 0.3 s";
            h.stepSeconds(0.35f);
            auto* room = screen<LQT_DressingRoomScene>();
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(room->getGirl(), c.opensFor);
        } else {
            h.stepSeconds(0.35f);
            EXPECT_EQ(h.runningScene(), pickerScene);
        }
        EXPECT_EQ(audioCalls("playEffect"), 0u) << "a tap on a girl plays no sound";
    }
}

TEST_F(PickerTest, EachGirlPlaysTheIdleOnceThenOneDrawnMoveThenTheIdleForGood) {
    // The three draws, in the girls' order: girl 1 gets move 3, girl 2 move 1, girl 3 move 2.
    engine::Random::instance().script({2, 0, 1});
    LQT_SelectGirlsScene* picker = showPicker();
    ASSERT_NE(picker, nullptr);
    const char* drawn[] = {"rw3_dong", "rw1_dong", "rw2_dong"};
    const int moveTrack[] = {4, 6, 11};
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(playing(picker->getGirl(g), LQT_SelectGirlsScene::idleTrack(g)), "rwdj_normal");
        EXPECT_FALSE(picker->getGirl(g)->getCurrent(LQT_SelectGirlsScene::idleTrack(g))->getLoop());
    }
    h.stepSeconds(2.1f);
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        const int t = LQT_SelectGirlsScene::idleTrack(g);
        EXPECT_EQ(playing(picker->getGirl(g), t), "");
        EXPECT_EQ(playing(picker->getGirl(g), moveTrack[g - 1]), drawn[g - 1]);
    }
    h.stepSeconds(1.7f);
    for (int round = 0; round < 3; ++round) {
        for (int g = 1; g <= 3; ++g) {
            SCOPED_TRACE(g);
            const int t = LQT_SelectGirlsScene::idleTrack(g);
            EXPECT_EQ(playing(picker->getGirl(g), t), "rwdj_normal");
            EXPECT_TRUE(picker->getGirl(g)->getCurrent(t)->getLoop());
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(playing(picker->getGirl(g), t + k), "") << "track " << t + k;
        }
        h.stepSeconds(2.0f);
    }
}

TEST_F(PickerTest, DoneEndsTheRoundAndTheNextOpeningClearsEveryOutfitAgain) {
    setRound(false, true, false, false, 3);
    store(1, GarmentCategory::Top, 2);
    store(3, GarmentCategory::Dress, 4);
    LQT_SelectGirlsScene* picker = showPicker();
    ASSERT_NE(picker, nullptr);
    testkit::JavaCallLog::reset();
    engine::Layer* girls = picker->getGirlsLayer();
    std::array<engine::Sprite*, 3> arrows{};
    for (int g = 1; g <= 3; ++g) arrows[g - 1] = picker->getGirlArrow(g);
    h.tapNode(picker->getDoneButton());
    EXPECT_EQ(audioCalls("playEffect", "sub_button.mp3"), 1u);
    EXPECT_TRUE(game()->getIsFirstGirl() && game()->getIsSecondGirl() && game()->getIsThirdGirl());
    EXPECT_TRUE(game()->getIsFirstIn());
    EXPECT_EQ(game()->getPillowGirlIndex(), 0);
    EXPECT_EQ(game()->getSceneId(), 5);
    ASSERT_GE(javaCalls("showMCAdStickee"), 1u);
    EXPECT_EQ(callsOf("showMCAdStickee")[0].arg(0), "false") << "the sticky widget goes first";
    // The display scene shows the three girls in place, without their arrows.
    h.step();
    auto* display = screen<LQT_DisplayScene>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(screen<LQT_SelectGirlsScene>(), nullptr);
    EXPECT_EQ(girls->getParent(), display->getContentHolder());
    EXPECT_EQ(h.findAll([](engine::Node* n) { return dynamic_cast<SkeletonAnimation*>(n) != nullptr; }).size(), 3u);
    for (engine::Sprite* arrow : arrows) EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(display->getBackgroundLayer()->getBackgroundSprite()->isShowingFile("ui_bg_1.jpg"));

    showPicker();
    EXPECT_EQ(stored(1, GarmentCategory::Top), 0);
    EXPECT_EQ(stored(3, GarmentCategory::Dress), 0);
}

} // namespace
