// The spa's hints: the five slots, where each step's markers and fingers stand on the girl, and the tip picture
// each tool shows while it is held.
#include <algorithm>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "tests/story/level5/SpaTestKit.h"

namespace {

using level5test::SpaTest;
using engine::Vec2;

// The hint slots run 1 to 5: every slot can be named, filled or not. A spot made appends its
// point, so the spot made again in the emptied slot 2 adds slot 2's point once more, at the end.
TEST_F(SpaTest, EveryHintSlotCanBeClearedWhetherFilledOrNot) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    s->HomeShowPrompt(s->getTool(VN_SpaScene::kMask));
    for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(s->getPromptSlot(slot), nullptr) << slot;
    s->HomeChangePrompt(5, nullptr);
    s->HomeChangePrompt(0, s->getPromptSlot(2));
    EXPECT_EQ(s->getPromptSlot(2), nullptr);
    s->HomeShowPrompt(s->getTool(VN_SpaScene::kMask));  // refills only the empty slot
    EXPECT_NE(s->getPromptSlot(2), nullptr);
    const std::vector<Vec2> made = {Vec2(172, 326), Vec2(116, 228), Vec2(222, 232), Vec2(174, 168), Vec2(116, 228)};
    EXPECT_EQ(s->getMaskSpotPoints(), made);
    s->HomeChangePrompt(0, nullptr);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(s->getPromptSlot(slot), nullptr) << slot;
    s->HomeChangePrompt(0, nullptr);  // all empty: nothing happens
}

// Each step's hints: the slot, the node that holds the marker, the point it marks in the space of
// the picture it belongs to, and how it is turned. Fingers stand at the tool and, a second on,
// have slid to the target.
TEST_F(SpaTest, EachStepsHintsStandWhereTheyMark) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    engine::Node* frame = s->getFrame();
    const engine::Size f = frame->getContentSize();
    engine::Node* layer = s->getGirlLayer();
    engine::Node* body = s->getBody();
    struct Marker {
        int slot;
        engine::Node* parent;
        engine::Node* space;  // the space `point` is given in
        Vec2 point;
        Vec2 anchor;
        float rotation = 0, scaleX = 1, scale = 1;
        int tag = VN_SpaScene::kMarkerTag;
        engine::Node* toSpace = nullptr;  // a finger: where it slides to
        Vec2 to = Vec2();
    };
    struct Case {
        const char* what;
        engine::Node* key;
        std::vector<Marker> markers;
    };
    const Vec2 finger(0, 1), arrow(0, 0), spot(0.5f, 0.5f);
    const Case cases[] = {
        {"petals", s->getTool(VN_SpaScene::kPetals),
         {{1, frame, frame, Vec2(0.3f * f.width, 120), finger, 0, 1, 1, VN_SpaScene::kMarkerTag, frame,
           Vec2(0.5f * f.width, 0.2f * f.height)}}},
        {"salt", s->getSaltJar(),
         {{1, frame, frame, Vec2(0.13f * f.width, 120), finger, 0, 1, 1, VN_SpaScene::kMarkerTag, frame,
           Vec2(0.5f * f.width, 0.3f * f.height)}}},
        {"shampoo", s->getTool(VN_SpaScene::kShampoo),
         {{1, layer, s->getHair(), Vec2(62, 324), arrow},
          {2, layer, s->getHair(), Vec2(150, 396), arrow},
          {3, layer, s->getHair(), Vec2(202, 356), arrow}}},
        {"body wash", s->getTool(VN_SpaScene::kBodyWash),
         {{1, layer, body, Vec2(84, 74), arrow, 0, -1},
          {2, layer, body, Vec2(162, 78), arrow, -90},
          {3, layer, body, Vec2(262, 74), arrow}}},
        {"mask", s->getTool(VN_SpaScene::kMask),
         {{1, body, body, Vec2(172, 326), spot, 0, 0.7f, 0.7f, 4010},
          {2, body, body, Vec2(116, 228), spot, 0, 0.7f, 0.7f, 4011},
          {3, body, body, Vec2(222, 232), spot, 0, 0.7f, 0.7f, 4012},
          {4, body, body, Vec2(174, 168), spot, 0, 0.7f, 0.7f, 4013}}},
        {"towel", s->getTool(VN_SpaScene::kTowel), {{1, s->getWetHair(), s->getWetHair(), Vec2(146, 388), arrow}}},
        {"left slice", s->getTool(VN_SpaScene::kCucumber),
         {{1, frame, frame, Vec2(0.65f * f.width, 100), finger, 0, 1, 1, VN_SpaScene::kMarkerTag, s->getFace(),
           Vec2(46, 108)}}},
        {"toner", s->getTool(VN_SpaScene::kToner), {{1, body, body, Vec2(220, 234), arrow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->HomeChangePrompt(0, nullptr);
        s->HomeShowPrompt(c.key);
        for (int slot = 1; slot <= VN_SpaScene::kPromptSlotCount; ++slot) {
            const bool made = std::any_of(c.markers.begin(), c.markers.end(), [&](const Marker& m) { return m.slot == slot; });
            EXPECT_EQ(s->getPromptSlot(slot) != nullptr, made) << "slot " << slot;
        }
        for (const Marker& m : c.markers) {
            SCOPED_TRACE(testing::Message() << "slot " << m.slot);
            LQT_PromptSp* marker = s->getPromptSlot(m.slot);
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->getParent(), m.parent);
            EXPECT_EQ(marker->getLocalZOrder(), VN_SpaScene::kMarkerZ);
            EXPECT_EQ(marker->getTag(), m.tag);
            EXPECT_EQ(marker->getAnchorPoint(), m.anchor);
            EXPECT_FLOAT_EQ(marker->getRotation(), m.rotation);
            EXPECT_FLOAT_EQ(marker->getScaleX(), m.scaleX);
            EXPECT_FLOAT_EQ(marker->getScaleY(), m.scale);
            const Vec2 at = anchorOnScreen(marker), want = world(m.space, m.point);
            EXPECT_NEAR(at.x, want.x, 1e-3);
            EXPECT_NEAR(at.y, want.y, 1e-3);
        }
        const Marker& first = c.markers.front();
        if (!first.toSpace) continue;
        h.stepSeconds(1.0f);  // turned, slid over 0.6 s, waiting before it snaps back
        const Vec2 at = anchorOnScreen(s->getPromptSlot(first.slot)), want = world(first.toSpace, first.to);
        EXPECT_NEAR(at.x, want.x, 1e-2);
        EXPECT_NEAR(at.y, want.y, 1e-2);
    }
}

// The tip picture of the tool in hand hangs in the top-right corner under the banner strip and
// grows in over 0.5 s; a tool without one still takes the last one away.
TEST_F(SpaTest, EachToolShowsItsOwnTipPicture) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float adBar = h.findSpriteByFile("common/ui_ad.png")->getContentSize().height;
    struct Case {
        int tool;
        int rinse;  // the shower's open rinse
        const char* picture;
    };
    const Case cases[] = {
        {VN_SpaScene::kPetals, 0, "tst_17.png"},  {VN_SpaScene::kSalt, 0, "tst_18.png"},
        {VN_SpaScene::kShampoo, 0, "tst_19.png"}, {VN_SpaScene::kBodyWash, 0, "tst_20.png"},
        {VN_SpaScene::kShower, 0, nullptr},       {VN_SpaScene::kShower, 1, "tst_24.png"},
        {VN_SpaScene::kShower, 2, "tst_23.png"},  {VN_SpaScene::kMask, 2, "tst_ts_21.png"},
        {VN_SpaScene::kTowel, 2, "tst_ts_22.png"}, {VN_SpaScene::kCucumber, 2, nullptr},
        {VN_SpaScene::kToner, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", rinse " << c.rinse);
        while (s->getToolUseCount(VN_SpaScene::kShower) < c.rinse) s->moveInPenTou();  // opens the next rinse
        s->replaceIconPicture(s->getTool(VN_SpaScene::kPetals));
        const engine::RefPtr<engine::Sprite> before(s->getTipPicture());
        s->replaceIconPicture(s->getTool(c.tool));
        EXPECT_EQ(before->getParent(), nullptr) << "the last one is gone";
        engine::Sprite* tip = s->getTipPicture();
        if (!c.picture) {
            EXPECT_EQ(tip, nullptr);
            continue;
        }
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->isShowingFile(c.picture));
        EXPECT_EQ(tip->getParent(), s->getUiLayer());
        EXPECT_EQ(tip->getLocalZOrder(), 7);
        const engine::Size size = tip->getContentSize();
        EXPECT_EQ(tip->getPosition(), Vec2(win.width - size.width / 2, win.height - adBar - size.height / 2));
        EXPECT_FLOAT_EQ(tip->getScale(), 0);
        EXPECT_EQ(tip->getOpacity(), 0);
        h.stepSeconds(0.55f);
        EXPECT_FLOAT_EQ(tip->getScale(), 1);
        EXPECT_EQ(tip->getOpacity(), 255);
    }
}

} // namespace
