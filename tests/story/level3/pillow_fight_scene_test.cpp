// The pillow fight as a whole: its layers, the room, the bars, the tutorial, the scoring, the
// result panel and the ways out.
#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/navigation/LQT_HallScene.h"
#include "story/navigation/LQT_PromptSp.h"
#include "story/navigation/LQT_SelectLevelTipLayer.h"
#include "tests/story/level3/PillowFightTestKit.h"
#include "ui/RMPopLayer.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// The window in design units. Expected heights are written as H minus a distance from the top, so
// H - 387 stands for y = 573.
constexpr float W = 640, H = 960;

// Adds two readers to the shared kit, one for the tutorial flag in the store and one for a node's
// place in the window. Neither changes the fight, so they can be called between steps.
class FightSceneTest : public level3test::PillowFightTest {
protected:
    static bool stored() {
        // The default of false makes a key that was never written, or was deleted, read as a
        // tutorial not yet done.
        return engine::UserDefault::getInstance()->getBoolForKey(LQT_PillowFightScene::kTutorialKey, false);
    }
    // A node's position is given in its parent's space, so it has to be converted through the
    // parent before it can be compared with window coordinates. A node without a parent is taken
    // to be in window space already.
    static Vec2 worldPosition(engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
};

// Compares each axis on its own, because conversions between node spaces leave small rounding
// errors that an exact comparison would reject. A miss is reported without ending the test.
void expectNear(const Vec2& actual, const Vec2& wanted, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, wanted.x, tolerance);
    EXPECT_NEAR(actual.y, wanted.y, tolerance);
}

// The z-orders give the drawing order from back to front: room and girls (0), the fight (4), bars
// and pillows (5), the top strip (6), pop-ups (10). Pillows therefore fly in front of the girls,
// and the result panel covers everything.
TEST_F(FightSceneTest, TheSceneStacksTheFightAndItsFourLayersAndAsksForTheInmobiAd) {
    engine::Scene* scene = LQT_PillowFightScene::createScene();
    ASSERT_NE(scene, nullptr);
    show(scene);
    LQT_PillowFightScene* f = fight();
    ASSERT_NE(f, nullptr);
    const std::vector<std::pair<engine::Node*, int>> wanted = {{f, 4},
                                                               {f->getContentLayer(), 0},
                                                               {f->getTopLayer(), 6},
                                                               {f->getBarLayer(), 5},
                                                               {f->getPopUpLayer(), 10}};
    // An exact count, so a sixth child added to the scene fails here even if the five expected
    // ones are right.
    EXPECT_EQ(scene->getChildren().size(), wanted.size());
    for (const auto& [layer, z] : wanted) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), scene);
        EXPECT_EQ(layer->getLocalZOrder(), z);
        // The pointers held by this test are plain ones and add nothing to the count. A second
        // owner would keep a layer alive after its scene has been replaced.
        EXPECT_EQ(layer->getReferenceCount(), 1u) << "only the scene holds it";
    }
    EXPECT_EQ(javaCalls("showInmobi"), 2u) << "once when built, once when it comes on screen";
}

// Girls and props share the content layer, so their z-orders alone decide who hides whom. From the
// back: girl 3 (2), clz (3), girl 2 (4), zzi and bx (5), girl 1 (6). Moving one value can put a
// girl on the wrong side of a prop.
TEST_F(FightSceneTest, TheRoomFillsTheWindowWithThePropsAtTheirPointsBetweenTheGirls) {
    LQT_PillowFightScene* f = startFight(true);
    engine::Sprite* background = h.findSpriteByFile("shoushi_ztdz_smt_2.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), f->getContentLayer());
    // The bounding box includes the node's scale, which the content size does not, so this
    // measures the picture as it is drawn.
    const Rect box = background->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, W);
    EXPECT_FLOAT_EQ(box.size.height, H);
    engine::Sprite* sofa = h.findSpriteByFile("shoushi_ztdz_sf.png");
    ASSERT_NE(sofa, nullptr);
    // As a child of the background the sofa is placed in the picture's own coordinates and is
    // scaled along with it, unlike the props below, which are placed in the content layer.
    EXPECT_EQ(sofa->getParent(), background);
    expectNear(sofa->getPosition(), Vec2(300, H - 327));

    struct Case {
        const char* name;
        Vec2 at;  // in the content layer
        int z;
    };
    for (const Case& c : {Case{"clz", {96, H - 387}, 3}, Case{"zzi", {100, H - 818}, 5}, Case{"bx", {535, H - 701}, 5}}) {
        SCOPED_TRACE(c.name);
        engine::Sprite* prop = f->getProp(c.name);
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(h.findSpriteByFile(std::string("shoushi_ztdz_") + c.name + ".png") == prop);
        EXPECT_EQ(prop->getParent(), f->getContentLayer());
        expectNear(prop->getPosition(), c.at);
        EXPECT_EQ(prop->getLocalZOrder(), c.z);
    }
    // The sofa belongs to the background and is not among the props that can be looked up by name.
    EXPECT_EQ(f->getProp("sf"), nullptr);
    // Girl 1 before every prop, girl 2 between clz and the other two, girl 3 behind them all.
    const int girlZ[] = {6, 4, 2};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(f->getGirl(n), nullptr);
        EXPECT_EQ(f->getGirl(n)->getParent(), f->getContentLayer());
        EXPECT_EQ(f->getGirl(n)->getLocalZOrder(), girlZ[n - 1]);
    }
}

// Both bars hang in the track, which hangs in the frame, so the x values 8 and 386 are in the
// track's coordinates, not the window's.
TEST_F(FightSceneTest, TheBarsGrowTowardsEachOtherFromTheTracksFixedEnds) {
    LQT_PillowFightScene* f = startFight(true);
    engine::Sprite* frame = h.findSpriteByFile("ui_jdt_5.png");
    engine::Sprite* track = h.findSpriteByFile("ui_jdt_3.png");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(track, nullptr);
    const Size frameSize = uitest::manifestSize("ui_jdt_5.png");
    EXPECT_EQ(frame->getParent(), f->getBarLayer());
    EXPECT_EQ(frame->getLocalZOrder(), 10);
    expectNear(frame->getPosition(), Vec2(W / 2, H - 120 - frameSize.height));
    EXPECT_EQ(track->getParent(), frame);
    expectNear(track->getPosition(), Vec2(frameSize.width / 2, frameSize.height / 2));

    const float trackMid = uitest::manifestSize("ui_jdt_3.png").height / 2;
    struct Case {
        engine::ProgressTimer* bar;
        Vec2 anchorAndMidpoint;
        float x;
    };
    for (const Case& c : {Case{f->getPlayerBar(), {0, 0.5f}, 8}, Case{f->getGirlsBar(), {1, 0.5f}, 386}}) {
        ASSERT_NE(c.bar, nullptr);
        EXPECT_EQ(c.bar->getParent(), track);
        EXPECT_EQ(c.bar->getLocalZOrder(), -1) << "drawn behind the track, in front of the frame";
        EXPECT_EQ(c.bar->getType(), engine::ProgressTimer::Type::BAR);
        // Anchor and midpoint share the bar's outer end: x = 0 pins the player's bar on the left,
        // x = 1 the girls' on the right. With a change rate of (1, 0) only the width follows the
        // percentage and the height stays full.
        EXPECT_EQ(c.bar->getAnchorPoint(), c.anchorAndMidpoint);
        EXPECT_EQ(c.bar->getMidpoint(), c.anchorAndMidpoint);
        EXPECT_EQ(c.bar->getBarChangeRate(), Vec2(1, 0));
        expectNear(c.bar->getPosition(), Vec2(c.x, trackMid));
        EXPECT_EQ(c.bar->getPercentage(), 0);
        EXPECT_EQ(c.bar->getSprite()->getContentSize(), uitest::manifestSize("ui_jdt_4.png"));
    }
    // At 50 % each the two bars meet.
    EXPECT_FLOAT_EQ(8 + uitest::manifestSize("ui_jdt_4.png").width / 2, 386 - uitest::manifestSize("ui_jdt_4.png").width / 2);

    engine::Sprite* playerBadge = h.findSpriteByFile("ui_jdt_1.png");
    engine::Sprite* girlsBadge = h.findSpriteByFile("ui_jdt_2.png");
    ASSERT_NE(playerBadge, nullptr);
    ASSERT_NE(girlsBadge, nullptr);
    EXPECT_EQ(playerBadge->getParent(), frame);
    EXPECT_EQ(playerBadge->getLocalZOrder(), 5);
    expectNear(playerBadge->getPosition(), Vec2(0, frameSize.height / 2));
    // The two badges are not symmetric: the player's is centred on the frame's left edge, the
    // girls' 17 units beyond its right edge.
    expectNear(girlsBadge->getPosition(), Vec2(frameSize.width + 17, frameSize.height / 2));
}

// The gift button is checked in window coordinates because its own position is relative to its
// parent. An x of half its width puts it flush with the left edge, if its anchor is the centre.
TEST_F(FightSceneTest, TheTopStripSpansTheWindowWithTheGiftButtonUnderIt) {
    LQT_PillowFightScene* f = startFight(true);
    engine::Sprite* strip = h.findSpriteByFile("common/ui_ad.png");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), f->getTopLayer());
    const Rect box = strip->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 0);
    EXPECT_FLOAT_EQ(box.getMaxX(), W);
    EXPECT_FLOAT_EQ(box.getMaxY(), H);
    ASSERT_NE(f->getGiftButton(), nullptr);
    const Size button = uitest::manifestSize("common/ui_gift.png");
    const float stripHeight = uitest::manifestSize("common/ui_ad.png").height;
    expectNear(worldPosition(f->getGiftButton()), Vec2(button.width / 2, H - stripHeight - button.height - 20));
}

// --- the tutorial -----------------------------------------------------------------------------

TEST_F(FightSceneTest, WithAnEmptyStoreGirlOneEntersAloneAndHerTipComesUpAfterHerAppearance) {
    // The key is deleted rather than set to false, to cover a store that has never held it.
    // startFight() would write the key, so the scene is shown directly here.
    engine::UserDefault::getInstance()->deleteValueForKey(LQT_PillowFightScene::kTutorialKey);
    show(LQT_PillowFightScene::createScene());
    LQT_PillowFightScene* f = fight();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isTutorialDone());
    ASSERT_NE(f->getGirl(1), nullptr);
    EXPECT_EQ(f->getGirl(2), nullptr);
    EXPECT_EQ(f->getGirl(3), nullptr);

    // Taps before the tip is up do nothing, not even on her.
    h.stepSeconds(0.5f);
    // She is already on stage, so a normal fight would count this tap as a hit. What holds it back
    // is the tutorial waiting for its tip.
    ASSERT_TRUE(f->isOnStage(1));
    h.tap(girlPoint(1));
    EXPECT_FALSE(f->isTutorialDone());
    EXPECT_EQ(playing(1), "DZ_1_chuxian_1");

    ASSERT_TRUE(h.stepUntil([&] { return f->isTipShown(); }, 60));
    // The game time is compared with 1.0 directly (1.5 s / 1.5), so the fight has to be the first
    // thing this test runs. Stepping more than a couple of frames before it would break the check.
    EXPECT_NEAR(h.gameTime(), 1.0, 2.5 / 60) << "her appearance lasts 1.5 s at time scale 1.5";
    engine::Sprite* tips = f->getTipsPicture();
    LQT_PromptSp* finger = f->getFinger();
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(h.findSpriteByFile("tips.png") == tips);
    EXPECT_EQ(tips->getParent(), f->getContentLayer());
    EXPECT_EQ(tips->getLocalZOrder(), 29);
    EXPECT_EQ(finger->getParent(), f->getContentLayer());
    EXPECT_EQ(finger->getLocalZOrder(), 30);
    // Finds a bone of girl 1 in the content layer: from her skeleton's space to the window, then
    // into the layer. dx is added before the conversion, so it is mirrored with her; at her x
    // scale of -1, a dx of 30 moves the point 30 to the left.
    auto bone = [&](const char* name, float dx) {
        const auto* b = f->getGirl(1)->findBone(name);
        return f->getContentLayer()->convertToNodeSpace(
            f->getGirl(1)->convertToWorldSpace(Vec2(b->getWorldX() + dx, b->getWorldY())));
    };
    expectNear(tips->getPosition(), Vec2(W / 2, bone("shouzhi_z", 0).y + 100));
    const Vec2 body = bone("body_2", 30);
    expectNear(finger->getPosition(), Vec2(body.x + finger->getContentSize().width * 0.6f, body.y));
    // The finger wags forever: to -15 degrees in 0.2 s and back in 0.1 s, 0.8 s a round.
    const float upright = finger->getRotation();
    float least = upright, most = upright;
    // 48 frames at 1/60 s are 0.8 s, one whole round of the wag, so both extremes are sampled
    // wherever in the round the loop begins.
    for (int i = 0; i < 48; ++i) {
        h.step();
        least = std::min(least, finger->getRotation());
        most = std::max(most, finger->getRotation());
    }
    EXPECT_FLOAT_EQ(least, upright - 15);
    EXPECT_FLOAT_EQ(most, upright);
    // Still one action after a full round: the wag neither ends nor piles up a new action each
    // time.
    EXPECT_EQ(finger->getNumberOfRunningActions(), 1u);

    // She waits on stage without throwing; a tap beside her box does nothing.
    h.stepSeconds(2.0f);
    // Without the tutorial she throws about a second after the start. Almost four seconds have
    // passed by now, so a throw that was merely late would have shown.
    EXPECT_TRUE(f->isOnStage(1));
    EXPECT_FALSE(f->isThrowing(1));
    EXPECT_TRUE(pillows().empty());
    // Her box is 150 wide and the tap lands a full width from its middle, 75 beyond the edge.
    h.tap(girlPoint(1) + Vec2(f->getHitBox(1)->getContentSize().width, 0));
    EXPECT_FALSE(f->isTutorialDone());
    EXPECT_FALSE(stored());

    // The tap on her: stored at once, the tip goes, the screen flashes black for 0.9 s.
    h.tap(girlPoint(1));
    EXPECT_TRUE(f->isTutorialDone());
    EXPECT_TRUE(stored());
    // The getters are asked again because the tap takes both nodes down; the tips and finger
    // pointers fetched earlier are not used from here on.
    EXPECT_EQ(f->getFinger(), nullptr);
    EXPECT_EQ(f->getTipsPicture(), nullptr);
    EXPECT_EQ(h.findSpriteByFile("tips.png"), nullptr);
    EXPECT_EQ(h.findSpriteByFile("common/ui_finger.png"), nullptr);
    engine::LayerColor* flash = f->getFlashLayer();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getParent(), f->getPopUpLayer());
    EXPECT_EQ(flash->getContentSize(), Size(W, H));
    EXPECT_EQ(flash->getColor(), engine::Color3B::BLACK);
    EXPECT_TRUE(f->isOnStage(1)) << "the tutorial tap is no hit";
    EXPECT_NE(playing(1), "DZ_3_jizhong");
    h.stepSeconds(0.2f);
    EXPECT_EQ(flash->getOpacity(), 255);
    // Works back to the start of the flash: the 0.2 s just stepped, and one of the two frames that
    // the tap itself took.
    const double flashStart = h.gameTime() - 0.2 - 1.0 / 60;
    ASSERT_TRUE(h.stepUntil([&] { return f->getFlashLayer() == nullptr; }, 120));
    EXPECT_NEAR(h.gameTime() - flashStart, 0.9, 2.5 / 60);
    EXPECT_TRUE(f->getPopUpLayer()->getChildren().empty()) << "the flash is gone from the pop-up layer";

    // Girl 1 throws at the next frame; girls 2 and 3 are made and enter 0.8 s and 1.6 s later.
    ASSERT_NE(f->getGirl(2), nullptr);
    ASSERT_NE(f->getGirl(3), nullptr);
    // An empty name means that no animation is on her track: girls 2 and 3 exist from the end of
    // the flash but do nothing until their entrances.
    EXPECT_EQ(playing(2), "");
    // The end of the flash only schedules the throw, so it takes one more frame for the timer to
    // start it.
    h.step();
    EXPECT_TRUE(f->isThrowing(1));
    EXPECT_EQ(playing(1), "DZ_2_reng");
    // One frame is taken off for the step above, so girl 2 is checked 0.8 s after the flash ended,
    // and girl 3 another 0.8 s later, at 1.6 s.
    h.stepSeconds(0.8f - 1.0f / 60);
    EXPECT_EQ(playing(2), "DZ_1_chuxian_1");
    EXPECT_EQ(playing(3), "");
    h.stepSeconds(0.8f);
    EXPECT_EQ(playing(3), "DZ_1_chuxian_1");
    EXPECT_EQ(f->getPlayerBar()->getPercentage(), 0) << "nothing the tutorial did scored";
    EXPECT_EQ(h.logCount("not found"), 0u) << "every picture of the tutorial is in the manifest";
    EXPECT_EQ(h.logCount("spine"), 0u) << "the skeleton loads with all it needs";
}

TEST_F(FightSceneTest, WithTheTutorialStoredAllThreeGirlsAreMadeAndNoTipShows) {
    LQT_PillowFightScene* f = startFight(true);
    ASSERT_TRUE(f->isTutorialDone());
    for (int n = 1; n <= 3; ++n) EXPECT_NE(f->getGirl(n), nullptr) << n;
    EXPECT_EQ(playing(1), "DZ_1_chuxian_1");
    EXPECT_EQ(playing(2), "");
    // In the tutorial the tip is up after about 1 s, so 2 s leave ample time for one that should
    // not appear.
    h.stepSeconds(2.0f);
    EXPECT_FALSE(f->isTipShown());
    EXPECT_EQ(h.findSpriteByFile("tips.png"), nullptr);
    EXPECT_EQ(f->getFinger(), nullptr);
}

// A tap during the flash hits no girl: girl 1 would lose her hit to the throw that the flash's
// end schedules, and girls 2 and 3 are not made yet.
TEST_F(FightSceneTest, TapsDuringTheFlashHitNobody) {
    startFight(false);
    ASSERT_TRUE(h.stepUntil([&] { return fight()->isTipShown(); }, 120));
    // Her place is kept before the first tap, so that the later taps land on the same spot.
    const Vec2 girl1 = girlPoint(1);
    h.tap(girl1);
    LQT_PillowFightScene* f = fight();
    ASSERT_NE(f->getFlashLayer(), nullptr);
    // Where girl 1 stands and where girls 2 and 3 will.
    for (const Vec2& p : {girl1, Vec2(540, 584), Vec2(170, 583)}) h.tap(p);
    // Three taps of two frames each take 0.1 s, so the 0.9 s flash is still running at these
    // checks.
    EXPECT_TRUE(f->isOnStage(1));
    EXPECT_NE(playing(1), "DZ_3_jizhong");
    EXPECT_EQ(f->getGirl(2), nullptr);
    ASSERT_TRUE(h.stepUntil([&] { return f->getFlashLayer() == nullptr; }, 120));
    h.step();
    EXPECT_EQ(playing(1), "DZ_2_reng");
    ASSERT_TRUE(h.stepUntil([&] { return !f->isOnStage(1); }, 120));
    // Long enough for girl 1's pillow to score, too short for a second one. Girl 2 enters 0.8 s
    // after the flash and her pillow lands about 1.45 s after that, at 2.25 s; this wait ends
    // before 1.8 s. That is why the girls' bar can be checked for exactly 5.
    h.stepSeconds(1.0f);
    EXPECT_EQ(playerBar(), 0);
    EXPECT_EQ(girlsBar(), 5) << "her pillow reached the player";
}

// --- scoring and the result -------------------------------------------------------------------

TEST_F(FightSceneTest, NineHitsShowFortyFivePercentAndTheTenthWinsAtExactlyFifty) {
    storePass(1);
    storePass(2);
    LQT_PillowFightScene* f = startFight(true);
    // Each hit adds 5, so nine make 45. The condition accepts 45 or more and the next line wants
    // exactly 45, so a step that scored twice would be noticed.
    ASSERT_TRUE(playHitting([&] { return playerBar() >= 45; }));
    EXPECT_EQ(playerBar(), 45);
    EXPECT_FALSE(f->isResultShown());
    EXPECT_EQ(h.findSpriteByFile("ui_mb.png"), nullptr);
    EXPECT_EQ(girlsBar(), 0) << "every girl was hit before she could throw";

    ASSERT_TRUE(playHitting([&] { return f->isResultShown(); }));
    EXPECT_EQ(playerBar(), 50);
    EXPECT_EQ(girlsBar(), 0);
    engine::Sprite* panel = h.findSpriteByFile("ui_mb.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), f->getPopUpLayer());
    EXPECT_NE(h.findSpriteByFile("ui_mb_7.png"), nullptr);
    EXPECT_EQ(h.findSpriteByFile("ui_mb_8.png"), nullptr);
    ASSERT_NE(f->getResultButton(), nullptr);
    // The same getter returns the button of either result, so its picture tells which one was
    // built: ui_mb_3.png after a win, ui_mb_5.png after a loss. The cast is unchecked and relies
    // on the normal image being a sprite.
    EXPECT_TRUE(static_cast<engine::Sprite*>(f->getResultButton()->getNormalImage())->isShowingFile("ui_mb_3.png"));

    // The panel pops (0.25 s) and the girls slide to their result points and freeze.
    h.stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    // The result points follow the props. With bx at y = 259 and clz at y = 573, the girls end at
    // (32, -600), (960, 209) and (-100, 373), each with her origin outside the 640 by 960 window.
    const float yBx = f->getProp("bx")->getPositionY(), yClz = f->getProp("clz")->getPositionY();
    const Vec2 results[] = {{W * 0.05f, -600}, {W * 1.5f, yBx - 50}, {-100, yClz - 200}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        expectNear(f->getGirl(n)->getPosition(), results[n - 1]);
        EXPECT_EQ(playing(n), "");
    }
    // An entrance still scheduled would bring girl 1 back behind the panel. Timers are looked up
    // by key and target, so the fight itself has to be passed.
    EXPECT_EQ(h.director()->getScheduler()->isScheduled("G1_Entrance", f), false);

    h.tapNode(f->getResultButton());
    // The extra frame lets the change of scene take effect. From here the test looks at the store
    // and the new screen, no longer at f or its nodes.
    h.step();
    EXPECT_EQ(GameSharedService::getGameInstance()->getSceneId(), 3);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_3_PASSED_1"));
    EXPECT_EQ(h.logCount("not found"), 0u) << "every picture of a won fight is in the manifest";
    auto* hall = screen<LQT_HallScene>();
    ASSERT_NE(hall, nullptr) << "the level map follows a won fight";
    // The map's buttons are counted from 0, so button 3 belongs to level 4.
    EXPECT_TRUE(hall->getLevelButton(3)->isEnabled()) << "level 4 is open";
}

// Nobody taps, so every pillow lands. The timers, actions and listeners are counted after the
// first frame of each fight; a later moment would not compare, since entrances and throws add
// their own.
TEST_F(FightSceneTest, TenPillowsLoseAndRetryStartsAFreshFightWithNothingOfTheLostOne) {
    LQT_PillowFightScene* lost = startFight(true);
    // What a fresh fight holds at its first frame.
    const size_t timers = h.timerCount(), actions = h.actionCount(), listeners = h.listenerCount();

    // 3600 frames are plenty whatever the random pauses. Girl 1 has the longest round, 209 frames
    // plus at most 60 for r, so she alone would throw some 13 times, and ten pillows decide the
    // fight.
    ASSERT_TRUE(h.stepUntil([&] { return lost->isResultShown(); }, 60 * 60));
    EXPECT_EQ(girlsBar(), 50);
    EXPECT_EQ(playerBar(), 0);
    EXPECT_NE(h.findSpriteByFile("ui_mb_8.png"), nullptr);
    EXPECT_EQ(h.findSpriteByFile("ui_mb_7.png"), nullptr);
    ASSERT_NE(lost->getResultButton(), nullptr);
    EXPECT_TRUE(static_cast<engine::Sprite*>(lost->getResultButton()->getNormalImage())->isShowingFile("ui_mb_5.png"));
    // Outlasts any pillow already in the air: the longest flight is 0.6 s and the score follows
    // 0.1 s after it.
    h.stepSeconds(1.0f);
    EXPECT_EQ(girlsBar(), 50) << "nothing scores after the result";

    h.tapNode(lost->getResultButton());
    h.step();
    LQT_PillowFightScene* fresh = fight();
    ASSERT_NE(fresh, nullptr);
    // Just the address of the lost fight is compared; it has left the screen and must not be read
    // any more.
    EXPECT_NE(fresh, lost);
    EXPECT_EQ(playerBar(), 0);
    EXPECT_EQ(girlsBar(), 0);
    EXPECT_TRUE(fresh->isTutorialDone()) << "a retry keeps the tutorial done";
    EXPECT_NE(fresh->getGirl(3), nullptr);
    EXPECT_FALSE(fresh->isResultShown());
    // The z-order falls by one with each pillow (1000, 999, 998), so a value carried over from the
    // lost fight would be 990 or less.
    EXPECT_EQ(fresh->getNextPillowZOrder(), 1000);
    EXPECT_TRUE(pillows().empty());
    EXPECT_EQ(h.findSpriteByFile("ui_mb.png"), nullptr);
    EXPECT_EQ(h.timerCount(), timers);
    EXPECT_EQ(h.actionCount(), actions);
    EXPECT_EQ(h.listenerCount(), listeners);
    EXPECT_EQ(h.logCount("not found"), 0u) << "every picture of a lost fight is in the manifest";
}

TEST_F(FightSceneTest, AfterTheResultTouchesReachOnlyThePanelsButton) {
    LQT_PillowFightScene* f = startFight(true);
    ASSERT_TRUE(playHitting([&] { return f->isResultShown(); }));
    h.stepSeconds(0.5f);
    // She is still part of the running scene, so if the taps below do nothing, it is not because
    // she was taken off it.
    ASSERT_TRUE(f->getGirl(1)->isRunning());
    // Clears what the fight logged, so the search for the hub's message below covers these taps
    // alone.
    h.clearLog();
    // Girl 1 still stands in her box's old place if the flags are as she was left; the gift
    // button lies under the pop layer too.
    for (int n = 1; n <= 3; ++n) h.tap(girlPoint(n));
    h.tapNode(f->getGiftButton());
    h.tap({W / 2, 100});
    h.stepSeconds(0.5f);
    // A hit would have put DZ_3_jizhong on her track; an empty name shows that no tap reached her.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(playing(n), "") << n;
    EXPECT_FALSE(h.logContains("mini-game hub"));
    EXPECT_EQ(h.findFirst<RMUI::RMPopLayer>()->getParent(), f->getPopUpLayer()) << "it never dismisses itself";
    EXPECT_EQ(fight(), f);
}

// Nothing shows balloons in the fight; their end would still finish the level on the display
// scene.
TEST_F(FightSceneTest, TheBalloonsEndWouldShowTheRoomOnTheDisplayScene) {
    LQT_PillowFightScene* f = startFight(true);
    // The layer is fetched first because the fight may be gone after the step, while the layer
    // itself is expected to live on in the display scene.
    engine::Layer* content = f->getContentLayer();
    f->CheerfulBalloonActionEnd();
    h.step();
    EXPECT_EQ(GameSharedService::getGameInstance()->getSceneId(), 3);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LEVEL_3_PASSED_1"));
    ASSERT_NE(screen<LQT_DisplayScene>(), nullptr);
    EXPECT_TRUE(h.isShown(content));
}

TEST_F(FightSceneTest, TheLevelCardsStartOpensTheFight) {
    storePass(1);
    storePass(2);
    // The card takes the level's own number, counted from 1, unlike the map's buttons.
    show(LQT_SelectLevelTipLayer::scene(3));
    h.tapNode(screen<LQT_SelectLevelTipLayer>()->getStartButton());
    h.stepSeconds(0.7f);
    EXPECT_NE(fight(), nullptr);
    EXPECT_EQ(h.logCount("is not available yet"), 0u);
}

} // namespace
