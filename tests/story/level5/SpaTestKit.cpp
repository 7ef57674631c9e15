#include "tests/story/level5/SpaTestKit.h"

#include <vector>

namespace level5test {

namespace {

// A box in `node`'s parent's space, on the screen.
engine::Rect onScreen(const engine::Node* parent, const engine::Rect& box) {
    const Vec2 a = parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
    const Vec2 b = parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

} // namespace

void SpaTest::treatOpenGirl(Step stopBefore) {
    VN_SpaScene* s = spa();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->getIsTreating());
    engine::Node* girlLayer = s->getGirlLayer();

    if (stopBefore == Step::Salt) return;
    // Salt: the first move pours.
    drag(s->getTool(VN_SpaScene::kSalt), anchorOnScreen(s->getTool(VN_SpaScene::kSalt)) + Vec2(0, 30), 2);
    h.stepSeconds(2.0f);
    ASSERT_TRUE(s->getTool(VN_SpaScene::kPetals)->isTouchEnabled()) << "the petals are next";

    if (stopBefore == Step::Petals) return;
    // Petals: onto the floating petals.
    drag(s->getTool(VN_SpaScene::kPetals), h.worldCenter(s->getFloatingPetals()));
    h.stepSeconds(2.0f);
    ASSERT_EQ(s->getActiveMarkers().size(), 3u) << "the shampoo's three markers";

    if (stopBefore == Step::Bottles) return;
    // Shampoo and body wash: each of the three markers once. The test box of the bottle lies
    // at a fixed offset from its anchor: the anchor goes where that box centres on the marker.
    for (int bottle : {VN_SpaScene::kShampoo, VN_SpaScene::kBodyWash}) {
        SCOPED_TRACE(bottle == VN_SpaScene::kShampoo ? "shampoo" : "body wash");
        const Vec2 boxCentreFromAnchor = bottle == VN_SpaScene::kShampoo ? Vec2(30, 10) : Vec2(2, -129);
        for (int k = 0; k < 3; ++k) {
            KVTouchableSprite* tool = s->getTool(bottle);
            ASSERT_TRUE(tool->isTouchEnabled());
            dragTo(tool, [&] {
                const LQT_PromptSp* marker = s->getActiveMarkers().front();
                const engine::Rect box = marker->getBoundingBox();
                return girlLayer->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()) - boxCentreFromAnchor);
            });
            h.stepSeconds(1.2f);
            ASSERT_EQ(s->getToolUseCount(bottle), k + 1);
        }
    }
    ASSERT_TRUE(s->getTool(VN_SpaScene::kShower)->isTouchEnabled()) << "the first rinse";

    if (stopBefore == Step::FirstRinse) return;
    // First rinse: sweep the nozzle over the foam until none is left.
    engine::Rect foam;
    bool first = true;
    for (const LQT_Element* bubble : s->getFoamBubbles()) {
        const engine::Rect b = onScreen(girlLayer, bubble->getBoundingBox());
        foam = first ? b : foam.unionWithRect(b);
        first = false;
    }
    rinse(foam, [&] { return s->getFoamBubbles().size(); });
    ASSERT_TRUE(s->getFoamBubbles().empty());
    h.stepSeconds(1.0f);
    ASSERT_TRUE(s->getTool(VN_SpaScene::kTowel)->isTouchEnabled()) << "page two: the towel";

    if (stopBefore == Step::Towel) return;
    // Towel: onto the wet hair.
    drag(s->getTool(VN_SpaScene::kTowel), h.worldCenter(s->getWetHair()));
    h.stepSeconds(1.0f);
    ASSERT_TRUE(s->getTool(VN_SpaScene::kMask)->isTouchEnabled()) << "the mask is next";

    if (stopBefore == Step::Mask) return;
    // Mask: the four spots, which appear when the brush is first picked up.
    // One move straight onto each spot, so the brush passes over no other spot on its way.
    for (int i = 0; i < 4; ++i) {
        dragTo(s->getTool(VN_SpaScene::kMask), [&] {
            const engine::Node* spot = s->getBody()->getChildByTag(VN_SpaScene::kMarkerTag + i);
            return spot ? h.worldCenter(spot) : Vec2();
        }, 1);
        h.stepSeconds(2.0f);
        ASSERT_EQ(s->getToolUseCount(VN_SpaScene::kMask), i + 1);
    }
    ASSERT_TRUE(s->getTool(VN_SpaScene::kShower)->isTouchEnabled()) << "the second rinse";

    if (stopBefore == Step::SecondRinse) return;
    // Second rinse: the nozzle over the patches' box.
    engine::Rect patches = onScreen(s->getFrame(), s->getMaskPatches().at(0)->getBoundingBox());
    rinse(patches, [&] { return s->getMaskPatches().size(); });
    ASSERT_TRUE(s->getMaskPatches().empty());
    h.stepSeconds(0.5f);

    if (stopBefore == Step::Cucumber) return;
    // Cucumber: slice 1 on the left eye, slice 2 on the right, then a tap on each.
    const float sliceHeight = s->getTool(VN_SpaScene::kCucumber)->getContentSize().height;
    drag(s->getTool(VN_SpaScene::kCucumber), world(s->getFace(), Vec2(45, sliceHeight / 2 + 108)));
    h.stepSeconds(0.5f);
    ASSERT_EQ(s->getCucumberStage(), 1);
    drag(s->getSecondSlice(), world(s->getFace(), Vec2(133, sliceHeight / 2 + 108)));
    h.stepSeconds(0.5f);
    ASSERT_EQ(s->getCucumberStage(), 2);
    h.tap(h.worldCenter(s->getTool(VN_SpaScene::kCucumber)));
    h.stepSeconds(0.7f);
    ASSERT_NE(s->getSecondSlice(), nullptr);
    h.tap(h.worldCenter(s->getSecondSlice()));
    h.stepSeconds(0.7f);
    ASSERT_EQ(s->getCucumberTaps(), 2);
    ASSERT_TRUE(s->getTool(VN_SpaScene::kToner)->isTouchEnabled()) << "the toner is last";

    if (stopBefore == Step::Toner) return;
    ASSERT_NE(s->getTool(VN_SpaScene::kToner), nullptr);
    // Toner: over the body; then the close-up shrinks away.
    drag(s->getTool(VN_SpaScene::kToner), h.worldCenter(s->getBody()));
    h.stepSeconds(3.5f);
    ASSERT_FALSE(s->getIsTreating());
}

} // namespace level5test
