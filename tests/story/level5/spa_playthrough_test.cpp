// Level 5 played from the title: the map with levels 1 to 4 passed, the card, the spa, all
// three girls treated from the salt to the toner, done, and the display scene holding the row.
#include "engine/platform/UserDefault.h"
#include "engine/scene/MenuItemImage.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "story/navigation/LQT_StartScene.h"
#include "tests/story/level5/SpaTestKit.h"

namespace {

using level5test::SpaTest;

TEST_F(SpaTest, FromTheTitleThroughEveryGirlToTheDisplayScene) {
    for (int level = 1; level <= 4; ++level) storePass(level);
    // A fatal assertion inside a helper only returns from that helper, so the wrapper is what ends
    // this test when the walk from the title fails.
    ASSERT_NO_FATAL_FAILURE(playLevelFromTitle(5));
    VN_SpaScene* s = spa();
    ASSERT_NE(s, nullptr);

    // Girl 3 has to stay last: the arrow check below expects the arrow exactly when `girl == 3`,
    // so it sees it hidden after one and two girls and shown after the third.
    for (int girl : {2, 1, 3}) {
        SCOPED_TRACE("girl " + std::to_string(girl));
        pickGirl(girl);
        ASSERT_EQ(s->getPickedGirl(), girl);
        EXPECT_FALSE(h.isShown(s->getDoneItem())) << "hidden while a girl is treated";
        treatOpenGirl();
        EXPECT_EQ(s->getGirl(girl)->getChildByTag(VN_SpaScene::kGirlArrowTag), nullptr);
        auto* robe = s->getGirl(girl)->findSlot("yuyi");
        ASSERT_NE(robe, nullptr);
        ASSERT_NE(robe->getAttachment(), nullptr) << "she wears the bathrobe";
        EXPECT_TRUE(h.isShown(s->getDoneItem()));
        EXPECT_EQ(h.isShown(s->getDoneArrow()), girl == 3) << "the arrow once all three are treated";
    }

    // The row is fetched while the spa is still the running scene, because the tap on done
    // replaces that scene. The same pointer must then turn up under the display scene, which shows
    // that the row was moved over and not built again.
    engine::Layer* row = s->getGirlRowLayer();
    h.tapNode(s->getDoneItem());
    h.step();
    auto* display = screen<LQT_DisplayScene>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(row->getParent(), display->getContentHolder()) << "the display scene holds the row";
    // The search takes in skeletons wherever they hang, so a count of three also rules out a
    // second set of girls beside the row.
    const auto girls = h.findAll([](engine::Node* n) { return dynamic_cast<engine::spine::SkeletonAnimation*>(n) != nullptr; });
    ASSERT_EQ(girls.size(), 3u);
    for (engine::Node* girl : girls) EXPECT_EQ(girl->getParent()->getParent(), row) << "in the row's node";
    EXPECT_EQ(game()->getSceneId(), 5);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_5_PASSED_1"));
}

} // namespace
