// The spa's rules: a fresh visit, picking girls, the foam, the rinses, the mask's spots, the
// cucumber's order, the girls' idle, the towel's double enabling, the shower's
// sound loop and the spray that ends by itself.
#include <vector>

#include "engine/base/Random.h"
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
    // The flags are set before the scene is opened, so reading them back as false shows that
    // opening the spa cleared them.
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
    // The tap lands where girl 3 stands in the row, and `pickGirl` then waits 0.7 s, time enough
    // for a second close-up to show itself. The unchanged frame pointer below means the open
    // close-up was not rebuilt either.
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
            // A new scene for each seed starts with no foam, so the count below belongs to one
            // application alone.
            VN_SpaScene* s = openSpa();
            pickGirl(1);
            // Seeding comes after the scene and the close-up are up, so random draws made while
            // opening them cannot shift the sequence the foam is built from.
            engine::Random::instance().seed(seed);
            // The application is called directly, which skips the drag and the steps that would
            // normally come before this tool.
            s->afterMoveTool(s->getTool(c.tool));
            const auto& foam = s->getFoamBubbles();
            EXPECT_GE(foam.size(), c.least);
            EXPECT_LE(foam.size(), c.most);
            // The bubbles grow in, so their scales are only compared with the range once the
            // growth has had time to end.
            h.stepSeconds(0.7f);
            for (const LQT_Element* bubble : foam) {
                EXPECT_GE(bubble->getScale(), 0.6f - 1e-4f);
                EXPECT_LE(bubble->getScale(), c.largest + 1e-4f);
            }
        }
    }
}

TEST_F(SpaTest, TheFirstRinseStaysOpenWhileAnyBubbleRemains) {
    // The fixed seed gives the same foam on every run. The test needs the sweep to stop at exactly
    // one bubble, and a layout in which the last move took two at once would miss that count.
    engine::Random::instance().seed(5);
    VN_SpaScene* s = openSpa();
    pickGirl(2);
    treatOpenGirl(Step::FirstRinse);
    const size_t bubbles = s->getFoamBubbles().size();
    // Three shampoo applications of 20 to 22 bubbles and three of body wash with 10 to 12 give 60
    // + 30 = 90 at least and 66 + 36 = 102 at most.
    EXPECT_GE(bubbles, 90u);
    EXPECT_LE(bubbles, 102u);
    // The union starts from a real bubble, since an empty rectangle at the origin could stretch
    // the box. The boxes are in the girl layer's space, so the corners are converted before
    // `rinse`, which sweeps in screen space.
    engine::Rect foam = s->getFoamBubbles().front()->getBoundingBox();
    for (const LQT_Element* b : s->getFoamBubbles()) foam = foam.unionWithRect(b->getBoundingBox());
    const Vec2 a = s->getGirlLayer()->convertToWorldSpace(Vec2(foam.getMinX(), foam.getMinY()));
    const Vec2 b = s->getGirlLayer()->convertToWorldSpace(Vec2(foam.getMaxX(), foam.getMaxY()));
    // `rinse` goes on while this returns more than 0, so reporting 0 at one bubble lifts the
    // finger with that bubble still there. The second sweep passes the true count and clears it.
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
        // The marker is looked up inside the lambda because `dragTo` asks for the target only
        // after the touch goes down, and the spots do not exist before the first pick-up.
        dragTo(brush, [&] { return h.worldCenter(s->getBody()->getChildByTag(VN_SpaScene::kMarkerTag + i)); }, 1);
        h.stepSeconds(2.0f);
        EXPECT_EQ(s->getMaskPatches().at(static_cast<size_t>(i))->getOpacity(), 255);
    }
    const std::vector<Vec2> spots = {Vec2(172, 326), Vec2(116, 228), Vec2(222, 232), Vec2(174, 168)};
    // The points are listed in the order the spots were made, not the order 3, 1, 0, 2 in which
    // they were painted. Four entries also mean that no used spot was made again, as that would
    // append its point once more.
    EXPECT_EQ(s->getMaskSpotPoints(), spots);
    EXPECT_EQ(s->getToolUseCount(VN_SpaScene::kMask), 4);
    // The shower's use count goes up when a rinse opens, not when it ends: one came before the
    // towel, and the fourth mask stroke adds the second.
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
    // The drop is on the spot meant for slice 2, so the stage must stay at 0. The next drag finds
    // slice 1 by its current middle, wherever this attempt has left it.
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
    // No time passes between the two taps, so the first slice is still jumping. The same tap
    // counts once 0.7 s have gone by.
    h.tap(h.worldCenter(slice2));  // during the first slice's jump: ignored
    EXPECT_EQ(s->getCucumberTaps(), 1);
    h.stepSeconds(0.7f);
    // The getter returns null from here on, and `slice1` must not be used after this point.
    EXPECT_EQ(s->getTool(VN_SpaScene::kCucumber), nullptr) << "the tapped slice is gone";
    ASSERT_NE(s->getSecondSlice(), nullptr);
    h.tap(h.worldCenter(s->getSecondSlice()));
    h.stepSeconds(0.7f);
    EXPECT_EQ(s->getCucumberTaps(), 2);
    EXPECT_TRUE(s->isToolDone(VN_SpaScene::kCucumber));
    EXPECT_TRUE(s->getTool(VN_SpaScene::kToner)->isTouchEnabled());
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
        // The girls take turns, 1, 2, 3, 1 and so on over the seven cases, so the track arithmetic
        // is tried on each of them.
        girl = girl % VN_SpaScene::kGirlCount + 1;
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << ", girl " << girl);
        VN_SpaScene* s = openSpa();
        engine::spine::SkeletonAnimation* skeleton = s->getGirl(girl);
        // Each girl owns four tracks in a row, the idle first: girl 1 has 1 to 4, girl 2 has 5 to
        // 8, girl 3 has 9 to 12. For girl 2 the base is 4 * 2 - 3 = 5 and her moves run on 6, 7
        // and 8.
        const int base = 4 * girl - 3;
        ASSERT_NE(skeleton->getCurrent(base), nullptr);
        ASSERT_EQ(skeleton->getCurrent(base)->getAnimationName(), "rwdj_normal");
        // The value is scripted only after the scene is open, so that the listener's draw is the
        // one to consume it. A draw of 12 needs the value 11, as 1 + 11 mod 12 = 12.
        engine::Random::instance().script({static_cast<uint32_t>(c.draw - 1)});  // 1 + value mod 12
        s->SkeletonAnimationEndListener(base);
        // All nine move tracks are checked, so a move started on another girl fails too. For draw
        // 12 the expected offset is 0, which no `k` matches, and every track must be empty.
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
    // Calling this directly brings in page two without playing the steps up to the first rinse.
    s->moveInTool(nullptr);
    EXPECT_TRUE(towel->isTouchEnabled()) << "at once";
    EXPECT_EQ(towel->getColor(), engine::Color3B(255, 255, 255));
    // The wait outlasts the slide home, so the two actions counted below are pulses and not the
    // slide itself. Enabling only once would leave one.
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
        // This lets the shower be picked up straight after the girl, without the salt, petals and
        // bottles before it.
        s->setToolStatus(shower);
        audio->clearCalls();
        const Vec2 at = h.worldCenter(shower);
        h.touchDown(at);
        h.touchMove(at + Vec2(0, 40));
        EXPECT_TRUE(s->isScheduled("playShowerMusic"));
        // The wait ends just past the first repeat, so exactly two plays are logged; the next one
        // would be due at 10 s.
        h.stepSeconds(5.1f);
        const std::vector<unsigned> played = showerPlays();
        ASSERT_EQ(played.size(), 2u) << "at the pick-up and 5 s on";
        // The log is emptied again so that the stops and plays read below come only from the way
        // out.
        audio->clearCalls();
        if (way == Lift) h.touchUp(at);
        else if (way == Cancel) h.touchCancel(at);
        else h.replaceScene(engine::Scene::create());
        h.step();
        // Once the scene has been replaced `s` may be gone, so after Leave only the audio log is
        // consulted.
        if (way != Leave) {
            std::vector<unsigned> stopped;
            for (const auto& call : audio->getCalls())
                if (call.name == "stopEffect") stopped.push_back(call.id);
            // Exactly one stop is expected, and it must carry the id of the latest play, since
            // each repeat gets its own id.
            EXPECT_EQ(stopped, std::vector<unsigned>{played.back()});
            EXPECT_FALSE(s->isScheduled("playShowerMusic"));
        }
        // Six seconds is longer than the 5 s period, so a loop that was still running would have
        // to play at least once.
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
    // The mist is out of the tree by now, so this read relies on the reference the spa keeps. The
    // toner's return drops that reference, and `mist` must not be read after it.
    EXPECT_EQ(mist->getParent(), nullptr) << "it removed itself";
    s->afterMoveToolCallBack(s->getTool(VN_SpaScene::kToner));
    EXPECT_EQ(s->getSprayParticle(), nullptr);
}

} // namespace
