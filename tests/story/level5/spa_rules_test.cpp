// The spa's rules: a fresh visit, picking girls, the foam, the rinses, the mask's spots, the
// cucumber's order, the hint slots, where each step's hints stand, the tip pictures, the girls'
// idle, the towel's double enabling, the shower's sound loop and the spray that ends by itself.
#include <algorithm>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/story/level5/SpaTestKit.h"

namespace {

using level5test::SpaTest;
using level5test::Step;
using engine::Vec2;

TEST_F(SpaTest, AFreshVisitShowsThreeUntreatedGirlsWhateverWasStored) {
    for (int girl = 1; girl <= 3; ++girl) game()->setIsBodySpa(true, girl);
    VN_SpaScene* s = openSpa();
    for (int girl = 1; girl <= 3; ++girl) {
        EXPECT_FALSE(game()->getIsBodySpa(girl));
        EXPECT_TRUE(h.isShown(s->getGirl(girl)->getChildByTag(VN_SpaScene::kGirlArrowTag)));
    }
    EXPECT_FALSE(h.isShown(s->getDoneItem()));
}

TEST_F(SpaTest, TapsPickOnlyAnUntreatedGirlAndNothingWhileAClose_upIsOpen) {
    VN_SpaScene* s = openSpa();
    h.tap(Vec2(5, 900));  // outside every girl
    h.step();
    EXPECT_FALSE(s->getIsTreating());
    pickGirl(1);
    EXPECT_TRUE(s->getIsTreating());
    EXPECT_FALSE(s->getGiftButton()->isEnabled());
    engine::Sprite* frame = s->getFrame();
    pickGirl(3);  // under the close-up: nobody else is picked
    EXPECT_EQ(s->getPickedGirl(), 1);
    EXPECT_EQ(s->getFrame(), frame);
    EXPECT_FALSE(game()->getIsBodySpa(3));
}

// Each application makes 20 to 22 shampoo bubbles or 10 to 12 body-wash bubbles, each growing
// to a scale from 0.6 to 0.9 (0.89 for the body wash).
TEST_F(SpaTest, FoamCountsAndSizesStayInTheirRangesForEverySeed) {
    struct Case {
        int tool;
        size_t least, most;
        float largest;
    };
    for (const Case& c : {Case{VN_SpaScene::kShampoo, 20, 22, 0.9f}, Case{VN_SpaScene::kBodyWash, 10, 12, 0.89f}}) {
        for (uint64_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
            SCOPED_TRACE(testing::Message() << "tool " << c.tool << " seed " << seed);
            VN_SpaScene* s = openSpa();
            pickGirl(1);
            engine::Random::instance().seed(seed);
            s->afterMoveTool(s->getTool(c.tool));
            const auto& foam = s->getFoamBubbles();
            EXPECT_GE(foam.size(), c.least);
            EXPECT_LE(foam.size(), c.most);
            h.stepSeconds(0.7f);
            for (const LQT_Element* bubble : foam) {
                EXPECT_GE(bubble->getScale(), 0.6f - 1e-4f);
                EXPECT_LE(bubble->getScale(), c.largest + 1e-4f);
            }
        }
    }
}

TEST_F(SpaTest, TheFirstRinseStaysOpenWhileAnyBubbleRemains) {
    engine::Random::instance().seed(5);
    VN_SpaScene* s = openSpa();
    pickGirl(2);
    treatOpenGirl(Step::FirstRinse);
    const size_t bubbles = s->getFoamBubbles().size();
    EXPECT_GE(bubbles, 90u);
    EXPECT_LE(bubbles, 102u);
    engine::Rect foam = s->getFoamBubbles().front()->getBoundingBox();
    for (const LQT_Element* b : s->getFoamBubbles()) foam = foam.unionWithRect(b->getBoundingBox());
    const Vec2 a = s->getGirlLayer()->convertToWorldSpace(Vec2(foam.getMinX(), foam.getMinY()));
    const Vec2 b = s->getGirlLayer()->convertToWorldSpace(Vec2(foam.getMaxX(), foam.getMaxY()));
    rinse(engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y), [&] { return s->getFoamBubbles().size() > 1 ? 1u : 0u; });
    ASSERT_EQ(s->getFoamBubbles().size(), 1u);
    EXPECT_FALSE(s->isToolDone(VN_SpaScene::kShower)) << "one bubble left keeps the rinse open";
    EXPECT_FALSE(s->getTool(VN_SpaScene::kTowel)->isTouchEnabled());
    EXPECT_TRUE(s->getTool(VN_SpaScene::kShower)->isTouchEnabled());
    rinse(engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y), [&] { return s->getFoamBubbles().size(); });
    h.stepSeconds(1.0f);
    EXPECT_TRUE(s->isToolDone(VN_SpaScene::kShower));
    EXPECT_TRUE(s->getTool(VN_SpaScene::kTowel)->isTouchEnabled());
}

TEST_F(SpaTest, TheMaskHasFourSpotsAndEachStrokeAppliesItsOwnPatch) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    treatOpenGirl(Step::Mask);
    KVTouchableSprite* brush = s->getTool(VN_SpaScene::kMask);
    // Any order: the last spot first.
    for (int i : {3, 1, 0, 2}) {
        SCOPED_TRACE(i);
        dragTo(brush, [&] { return h.worldCenter(s->getBody()->getChildByTag(VN_SpaScene::kMarkerTag + i)); }, 1);
        h.stepSeconds(2.0f);
        EXPECT_EQ(s->getMaskPatches().at(static_cast<size_t>(i))->getOpacity(), 255);
    }
    const std::vector<Vec2> spots = {Vec2(172, 326), Vec2(116, 228), Vec2(222, 232), Vec2(174, 168)};
    EXPECT_EQ(s->getMaskSpotPoints(), spots);
    EXPECT_EQ(s->getToolUseCount(VN_SpaScene::kMask), 4);
    EXPECT_EQ(s->getToolUseCount(VN_SpaScene::kShower), 2) << "the second rinse is open";
    for (const LQT_Element* patch : s->getMaskPatches()) EXPECT_TRUE(patch->getShow()) << "now rinsable";
}

TEST_F(SpaTest, TheSlicesGoLeftEyeThenRightEyeAndATapWaitsForTheOneBefore) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    treatOpenGirl(Step::Cucumber);
    KVTouchableSprite* slice1 = s->getTool(VN_SpaScene::kCucumber);
    KVTouchableSprite* slice2 = s->getSecondSlice();
    const float height = slice1->getContentSize().height;
    EXPECT_FALSE(slice2->isTouchEnabled()) << "slice 2 waits for slice 1";
    drag(slice1, world(s->getFace(), Vec2(133, height / 2 + 108)));  // the right eye first
    h.stepSeconds(0.5f);
    EXPECT_EQ(s->getCucumberStage(), 0);
    drag(slice1, world(s->getFace(), Vec2(45, height / 2 + 108)));
    h.stepSeconds(0.5f);
    EXPECT_EQ(s->getCucumberStage(), 1);
    EXPECT_TRUE(slice2->isTouchEnabled());
    drag(slice2, world(s->getFace(), Vec2(133, height / 2 + 108)));
    h.stepSeconds(0.5f);
    ASSERT_EQ(s->getCucumberStage(), 2);
    h.tap(h.worldCenter(slice1));
    h.tap(h.worldCenter(slice2));  // during the first slice's jump: ignored
    EXPECT_EQ(s->getCucumberTaps(), 1);
    h.stepSeconds(0.7f);
    EXPECT_EQ(s->getTool(VN_SpaScene::kCucumber), nullptr) << "the tapped slice is gone";
    ASSERT_NE(s->getSecondSlice(), nullptr);
    h.tap(h.worldCenter(s->getSecondSlice()));
    h.stepSeconds(0.7f);
    EXPECT_EQ(s->getCucumberTaps(), 2);
    EXPECT_TRUE(s->isToolDone(VN_SpaScene::kCucumber));
    EXPECT_TRUE(s->getTool(VN_SpaScene::kToner)->isTouchEnabled());
}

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
        Vec2 to;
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

// The end of the idle: a draw of 1 to 12 picks the move (1-3, 4-8, 9-11 on the three tracks after
// the girl's own) or none (12); the end of a move brings the idle back, looped.
TEST_F(SpaTest, TheIdleDrawPicksTheMoveAndAMoveEndsInTheIdleLooped) {
    struct Case {
        int draw;
        const char* move;  // null: she keeps her pose
        int trackAfterBase;
    };
    const Case cases[] = {{1, "rw1_dong", 1}, {3, "rw1_dong", 1}, {4, "rw2_dong", 2}, {8, "rw2_dong", 2},
                          {9, "rw3_dong", 3}, {11, "rw3_dong", 3}, {12, nullptr, 0}};
    int girl = 0;
    for (const Case& c : cases) {
        girl = girl % VN_SpaScene::kGirlCount + 1;
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << ", girl " << girl);
        VN_SpaScene* s = openSpa();
        engine::spine::SkeletonAnimation* skeleton = s->getGirl(girl);
        const int base = 4 * girl - 3;
        ASSERT_NE(skeleton->getCurrent(base), nullptr);
        ASSERT_EQ(skeleton->getCurrent(base)->getAnimationName(), "rwdj_normal");
        engine::Random::instance().script({static_cast<uint32_t>(c.draw - 1)});  // 1 + value mod 12
        s->SkeletonAnimationEndListener(base);
        for (int g = 1; g <= VN_SpaScene::kGirlCount; ++g)
            for (int k = 1; k <= 3; ++k) {
                const auto* entry = s->getGirl(g)->getCurrent(4 * g - 3 + k);
                if (g != girl || k != c.trackAfterBase) {
                    EXPECT_EQ(entry, nullptr) << "girl " << g << " track " << 4 * g - 3 + k;
                    continue;
                }
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->getAnimationName(), c.move);
                EXPECT_FALSE(entry->getLoop());
            }
        if (!c.move) continue;
        s->SkeletonAnimationEndListener(base + c.trackAfterBase);
        const auto* idle = skeleton->getCurrent(base);
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->getAnimationName(), "rwdj_normal");
        EXPECT_TRUE(idle->getLoop());
    }
}

// Page two enables the towel at once and again when it arrives home: two pulses run on it.
TEST_F(SpaTest, PageTwoEnablesTheTowelAtOnceAndAgainOnArrival) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    KVTouchableSprite* towel = s->getTool(VN_SpaScene::kTowel);
    ASSERT_FALSE(towel->isTouchEnabled());
    s->moveInTool(nullptr);
    EXPECT_TRUE(towel->isTouchEnabled()) << "at once";
    EXPECT_EQ(towel->getColor(), engine::Color3B(255, 255, 255));
    h.stepSeconds(0.35f);
    EXPECT_EQ(towel->getPosition(), Vec2(0.13f * s->getFrame()->getContentSize().width, 170));
    EXPECT_EQ(towel->getNumberOfRunningActions(), 2u) << "a pulse from each enabling";
}

// The shower's sound is played again every 5 s while the head is held, and the loop ends however
// the hold ends: lifted, cancelled, or the spa leaving the screen under the finger.
TEST_F(SpaTest, TheShowerSoundLoopStopsOnEveryWayOut) {
    enum Way { Lift, Cancel, Leave };
    auto* audio = engine::AudioEngine::getInstance();
    auto showerPlays = [audio] {
        std::vector<unsigned> ids;
        for (const auto& call : audio->getCalls())
            if (call.name == "playEffect" && call.file == "shower.mp3") ids.push_back(call.id);
        return ids;
    };
    for (Way way : {Lift, Cancel, Leave}) {
        SCOPED_TRACE(testing::Message() << "way out " << way);
        VN_SpaScene* s = openSpa();
        pickGirl(1);
        KVTouchableSprite* shower = s->getTool(VN_SpaScene::kShower);
        s->setToolStatus(shower);
        audio->clearCalls();
        const Vec2 at = h.worldCenter(shower);
        h.touchDown(at);
        h.touchMove(at + Vec2(0, 40));
        EXPECT_TRUE(s->isScheduled("playShowerMusic"));
        h.stepSeconds(5.1f);
        const std::vector<unsigned> played = showerPlays();
        ASSERT_EQ(played.size(), 2u) << "at the pick-up and 5 s on";
        audio->clearCalls();
        if (way == Lift) h.touchUp(at);
        else if (way == Cancel) h.touchCancel(at);
        else h.replaceScene(engine::Scene::create());
        h.step();
        if (way != Leave) {
            std::vector<unsigned> stopped;
            for (const auto& call : audio->getCalls())
                if (call.name == "stopEffect") stopped.push_back(call.id);
            EXPECT_EQ(stopped, std::vector<unsigned>{played.back()});
            EXPECT_FALSE(s->isScheduled("playShowerMusic"));
        }
        h.stepSeconds(6.0f);
        EXPECT_TRUE(showerPlays().empty()) << "not played again";
    }
}

// A toner mist ends and leaves the tree by itself; the toner's return stops the spray it holds
// without touching freed memory.
TEST_F(SpaTest, AFinishedSprayIsLetGoWithoutBeingTouchedFreed) {
    VN_SpaScene* s = openSpa();
    pickGirl(1);
    s->xiangShuiEffect(0);
    engine::ParticleSystem* mist = s->getSprayParticle();
    ASSERT_NE(mist, nullptr);
    h.stepSeconds(2.0f);
    EXPECT_EQ(mist->getParent(), nullptr) << "it removed itself";
    s->afterMoveToolCallBack(s->getTool(VN_SpaScene::kToner));
    EXPECT_EQ(s->getSprayParticle(), nullptr);
}

} // namespace
