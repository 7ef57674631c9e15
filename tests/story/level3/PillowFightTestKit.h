// Shared set-up of the pillow fight's tests: the navigation screens' harness and Java side, a
// fight started with or without its tutorial, where each girl can be tapped, what state each
// girl is in, and a player who taps every girl the moment she can be hit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/pillows/LQT_PillowFightScene.h"
#include "tests/story/navigation/NavigationTestKit.h"

namespace level3test {

class PillowFightTest : public navtest::NavigationTest {
protected:
    // Runs a new fight (in place of the running screen, if any) and its first frame;
    // `tutorialDone` is what the store says beforehand.
    LQT_PillowFightScene* startFight(bool tutorialDone) {
        engine::UserDefault::getInstance()->setBoolForKey(LQT_PillowFightScene::kTutorialKey, tutorialDone);
        engine::Scene* scene = LQT_PillowFightScene::createScene();
        EXPECT_NE(scene, nullptr);
        firstFrame_ = h.frames() + 1;
        if (h.runningScene()) h.replaceScene(scene);
        else h.runWithScene(scene);
        h.step();
        return fight();
    }
    // The fight's own frame count: 1 is the frame in which it came on screen.
    unsigned fightFrame() const { return h.frames() + 1 - firstFrame_; }
    // Steps until the fight has run `frame` frames.
    void stepToFightFrame(unsigned frame) {
        while (fightFrame() < frame) h.step();
    }

    LQT_PillowFightScene* fight() const { return screen<LQT_PillowFightScene>(); }

    // The middle of girl n's hit box, in design units.
    engine::Vec2 girlPoint(int n) const {
        LQT_PillowFightScene* f = fight();
        return f && f->getHitBox(n) ? h.worldCenter(f->getHitBox(n)) : engine::Vec2(-1000, -1000);
    }

    bool hittable(int n) const {
        LQT_PillowFightScene* f = fight();
        return f && f->isOnStage(n) && !f->isThrowing(n);
    }

    static std::string playing(engine::spine::SkeletonAnimation* girl) {
        auto* entry = girl ? girl->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    std::string playing(int n) const { return fight() ? playing(fight()->getGirl(n)) : ""; }

    // The pillows in the air, in drawing order.
    std::vector<engine::Sprite*> pillows() const {
        std::vector<engine::Sprite*> found;
        for (const char* file : {"zhentou_1.png", "zhentou_2.png", "zhentou_3.png"})
            for (engine::Sprite* s : h.findSpritesByFile(file)) found.push_back(s);
        return found;
    }

    // Steps a frame at a time; each time one of `girls` can be hit she is tapped (down and up,
    // two frames). Stops once `until` holds; false when it never did within `maxFrames`.
    bool playHitting(const std::function<bool()>& until, std::vector<int> girls = {1, 2, 3},
                     int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (until()) return true;
            bool tapped = false;
            for (int n : girls)
                if (hittable(n)) {
                    h.tap(girlPoint(n));
                    tapped = true;
                    break;
                }
            if (!tapped) h.step();
        }
        return until();
    }

    // What girl n is doing: "not made", "off stage", "stepping in", "appearing" (she can be
    // hit), "throwing", "hit" or "stepping out".
    std::string stateOf(int n) const {
        LQT_PillowFightScene* f = fight();
        engine::spine::SkeletonAnimation* girl = f ? f->getGirl(n) : nullptr;
        if (!girl) return "not made";
        if (f->isThrowing(n)) return "throwing";
        if (f->isOnStage(n)) return "appearing";
        const std::string animation = playing(girl);
        if (animation == "DZ_3_jizhong") return "hit";
        const bool moving = girl->getNumberOfRunningActions() > 0;
        if (moving) return animation == "DZ_1_chuxian_1" ? "stepping in" : "stepping out";
        return "off stage";
    }

    float playerBar() const { return fight() ? fight()->getPlayerBar()->getPercentage() : -1; }
    float girlsBar() const { return fight() ? fight()->getGirlsBar()->getPercentage() : -1; }

    // The tutorial from its start to the end of the flash: girl 1's appearance, the tap, 0.9 s.
    void completeTutorial() {
        ASSERT_TRUE(h.stepUntil([&] { return fight()->isTipShown(); }, 120));
        h.tap(girlPoint(1));
        ASSERT_TRUE(fight()->isTutorialDone());
        ASSERT_TRUE(h.stepUntil([&] { return fight()->getFlashLayer() == nullptr; }, 120));
    }

private:
    unsigned firstFrame_ = 1;
};

} // namespace level3test
