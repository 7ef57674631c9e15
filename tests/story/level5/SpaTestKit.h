// Shared set-up of the spa's tests: the navigation screens' harness and Java side, the spa on
// screen, a girl picked, and a player who drags each tool to where it works.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "story/navigation/LQT_Element.h"
#include "story/navigation/LQT_PromptSp.h"
#include "tests/story/navigation/NavigationTestKit.h"
#include "ui/KVTouchableSprite.h"

namespace level5test {

using engine::Vec2;

// The steps of one girl's treatment, in order.
enum class Step { Salt, Petals, Bottles, FirstRinse, Towel, Mask, SecondRinse, Cucumber, Toner, End };

class SpaTest : public navtest::NavigationTest {
protected:
    VN_SpaScene* spa() const { return screen<VN_SpaScene>(); }

    // Runs a fresh spa (in place of the running screen, if any) and its first frame.
    VN_SpaScene* openSpa() {
        engine::Scene* scene = VN_SpaScene::scene();
        EXPECT_NE(scene, nullptr);
        if (h.runningScene()) h.replaceScene(scene);
        else h.runWithScene(scene);
        h.step();
        return spa();
    }

    // Taps the middle of girl n's box and lets the close-up grow in.
    void pickGirl(int n) {
        const engine::Rect box = spa()->getGirl(n)->getBoundingBox();
        h.tap(spa()->getGirl(n)->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
        h.stepSeconds(0.7f);
    }

    static Vec2 world(const engine::Node* node, const Vec2& local) { return node->convertToWorldSpace(local); }
    // Where a node's anchor point is on the screen.
    static Vec2 anchorOnScreen(const engine::Node* node) { return world(node->getParent(), node->getPosition()); }

    // Picks the tool up at its middle, then moves the finger so that the tool's anchor goes to
    // `target()` (screen space, asked once the tool is held, so hints made at the pick-up are
    // there) in `moves` equal moves; lifts the finger unless told not to.
    template <typename Target>
    void dragTo(const engine::Node* tool, Target target, int moves = 4, bool lift = true) {
        const Vec2 start = h.worldCenter(tool);
        h.touchDown(start);
        const Vec2 offset = target() - anchorOnScreen(tool);
        for (int i = 1; i <= moves; ++i) h.touchMove(start + offset * (static_cast<float>(i) / moves));
        if (lift) h.touchUp(start + offset);
    }
    void drag(const engine::Node* tool, const Vec2& target, int moves = 4, bool lift = true) {
        dragTo(tool, [target] { return target; }, moves, lift);
    }

    // Rinses with the shower head until `left()` is 0 or the moves run out; sweeps the nozzle
    // over `area` (screen space) one move a step.
    template <typename Left>
    void rinse(const engine::Rect& area, Left left, int maxMoves = 600) {
        KVTouchableSprite* shower = spa()->getTool(VN_SpaScene::kShower);
        const Vec2 start = h.worldCenter(shower);
        const Vec2 nozzleFromFinger = anchorOnScreen(shower) - start;
        h.touchDown(start);
        int move = 0;
        for (float y = area.getMinY(); move < maxMoves && left() > 0; y += 30) {
            if (y > area.getMaxY()) y = area.getMinY();
            for (float x = area.getMinX(); x <= area.getMaxX() && move < maxMoves && left() > 0; x += 40, ++move) {
                h.touchMove(Vec2(x, y) - nozzleFromFinger);
                h.step();
            }
        }
        h.touchUp(Vec2(area.getMidX(), area.getMidY()) - nozzleFromFinger);
        h.stepSeconds(0.5f);
    }

    // The treatment of the girl whose close-up is open, tool by tool, from the salt up to (not
    // including) `stopBefore`; asserts each step's hand-over on the way.
    void treatOpenGirl(Step stopBefore = Step::End);

    static GameSharedService* game() { return GameSharedService::getGameInstance(); }
};

} // namespace level5test
