// Level 1 played from the title: the map, the card, the picker, each girl dressed in the
// dressing room, the picker's done, the display scene, and the map again with level 2 open.
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_DressingRoomScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectGirlsScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/story/level1/Level1TestKit.h"
#include "ui/KVTouchableSprite.h"

using engine::Rect;
using engine::Vec2;
using engine::spine::SkeletonAnimation;
using Cat = GarmentCategory;

namespace {

struct Garment {
    Cat category;
    int number;
};

class PlaythroughTest : public level1test::Level1Test {
protected:
    // Taps the tab (when another is open), then drags the garment onto its marker; waits until
    // its icon is back in the tray.
    void putOn(LQT_DressingRoomScene* room, Garment g) {
        if (room->getCurrentTab() != room->getTab(g.category)) {
            h.tapNode(room->getTab(g.category));
            h.stepSeconds(0.45f);
        }
        KVTouchableSprite* garment = room->getGarment(g.category, g.number - 1);
        ASSERT_NE(garment, nullptr);
        const Vec2 from = h.worldCenter(garment);
        h.touchDown(from);
        const Vec2 to = room->getSkeleton()->convertToWorldSpace(room->getTipSprite()->getPosition());
        h.touchMove(from + (to - from) * 0.5f);
        h.touchMove(to);
        h.touchUp(to);
        EXPECT_EQ(stored(room->getGirl(), g.category), g.number);
        h.stepSeconds(1.7f);
    }

    size_t pickers() const {
        return h.findAll([](engine::Node* n) { return dynamic_cast<LQT_SelectGirlsScene*>(n) != nullptr; }).size();
    }
};

TEST_F(PlaythroughTest, FromTheTitleThroughEveryGirlToTheMapWithLevelTwoOpen) {
    show(LQT_StartScene::scene());
    h.stepSeconds(0.8f);
    h.tapNode(screen<LQT_StartScene>()->getPlayButton());
    h.step();

    auto* hall = screen<LQT_HallScene>();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->getLevelButton(0)->isEnabled());
    EXPECT_FALSE(hall->getLevelButton(1)->isEnabled());
    h.tapNode(hall->getLevelButton(0));
    h.step();

    auto* card = screen<LQT_SelectLevelTipLayer>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLevel(), 1);
    h.tapNode(card->getStartButton());
    h.tapNode(card->getStartButton());  // a second tap opens nothing more
    h.stepSeconds(0.7f);
    ASSERT_NE(screen<LQT_SelectGirlsScene>(), nullptr);
    EXPECT_EQ(pickers(), 1u);
    h.stepSeconds(1.0f);
    EXPECT_EQ(pickers(), 1u);

    const std::vector<std::pair<int, std::vector<Garment>>> round = {
        {2, {{Cat::Top, 2}, {Cat::Dress, 3}, {Cat::Shoes, 1}}},  // the dress replaces the top
        {1, {{Cat::Top, 4}, {Cat::Trousers, 5}}},
        {3, {{Cat::Headwear, 2}}},
    };
    for (const auto& [girl, garments] : round) {
        SCOPED_TRACE("girl " + std::to_string(girl));
        auto* picker = screen<LQT_SelectGirlsScene>();
        ASSERT_NE(picker, nullptr);
        const Rect box = picker->getGirl(girl)->getBoundingBox();
        h.tap(Vec2(box.getMidX(), box.getMidY()));
        h.stepSeconds(0.35f);
        auto* room = screen<LQT_DressingRoomScene>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->getGirl(), girl);
        for (const Garment& g : garments) putOn(room, g);
        h.tapNode(room->getDoneButton());
        h.step();
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_1_PASSED_1"));
        picker = screen<LQT_SelectGirlsScene>();
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(h.isShown(picker->getGirlArrow(girl)));
        EXPECT_TRUE(h.isShown(picker->getDoneButton()));
    }

    // Every girl in what she was given.
    auto* picker = screen<LQT_SelectGirlsScene>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(shown(picker->getGirl(2), "dressup_dress"), "dressup_dress_3");
    EXPECT_EQ(shown(picker->getGirl(2), "dressup_shangyi"), "");
    EXPECT_EQ(shown(picker->getGirl(2), "dress_x_z"), "dress_x_z_1");
    EXPECT_EQ(shown(picker->getGirl(1), "dressup_shangyi"), "dress_shangyi_4");
    EXPECT_EQ(shown(picker->getGirl(1), "dress_kudang_1"), "dress_kudang_5");
    EXPECT_EQ(shown(picker->getGirl(3), "dressup_ts_1"), "dressup_ts_2");
    EXPECT_EQ(shown(picker->getGirl(3), "rw_top"), "rw3_top");
    for (int g = 1; g <= 3; ++g) EXPECT_FALSE(h.isShown(picker->getGirlArrow(g)));

    h.tapNode(picker->getDoneButton());
    h.step();
    auto* display = screen<LQT_DisplayScene>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(h.findAll([](engine::Node* n) { return dynamic_cast<SkeletonAnimation*>(n) != nullptr; }).size(), 3u);
    EXPECT_TRUE(game()->getIsFirstIn());
    EXPECT_EQ(game()->getSceneId(), 5);

    h.stepSeconds(1.5f);
    h.tapNode(display->getDoneButton());
    h.step();
    hall = screen<LQT_HallScene>();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->getLevelButton(1)->isEnabled()) << "level 2 is open";
}

} // namespace
