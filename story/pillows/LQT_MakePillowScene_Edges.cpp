// The chalk and the scissors: both are dropped onto the start of an edge and then drawn along
// it, counterclockwise (up the right edge, left along the top, down the left edge, right along
// the bottom). Whatever the finger does, the tool stays on the edge and never goes back; the
// chalk fills the edge's line behind it, the scissors empty it again. A finished cut lets the
// scrap of that side fall off; the right and bottom cuts leave margin strips for the needle.
#include <cmath>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace pillow_workshop;

namespace {

// The result of one drag move after it has been forced onto the edge. strokeOnEdge puts the tool
// at `place` and sets the bar from `chalked`.
struct EdgeStep {
    Vec2 place;     // in base space
    float chalked;  // share of the edge behind the tool, 0 to 100
    // The clamps return the exact border value, so the end of an edge is reached by equality and
    // no tolerance is needed.
    bool finished;
};

// One move along edge k of a base W x H: p is where the drag put the tool, s the last accepted
// place, both in base space.
EdgeStep stepAlongEdge(int k, const Vec2& p, const Vec2& s, const Size& size) {
    // Clamping to the base keeps the share between 0 and 100 however far the finger strays.
    const float W = size.width, H = size.height;
    auto clampY = [H](float y) { return y < 0 ? 0 : (y > H ? H : y); };
    auto clampX = [W](float x) { return x >= W ? W : (x <= 0 ? 0 : x); };
    switch (k) {
    // The x follows from y because this edge leans: W at the foot, less by y / kRightSlant further
    // up. With H = 400 and the last place at y = 150, a finger at 100 is held at 150 (37.5
    // percent), and one at 500 is cut to 400 and finishes the edge.
    case 0: {  // right, upwards
        float y = clampY(p.y);
        if (y < s.y) y = s.y;
        return {Vec2(static_cast<float>(W - y / kRightSlant), y), 100 * y / H, y >= H};
    }
    // Progress is counted from the right end: with W = 600, x = 450 gives d = 150, or 25 percent.
    // The y of the last place is kept, so vertical finger movement has no effect.
    case 1: {  // top, leftwards
        float x = clampX(p.x);
        if (x > s.x) x = s.x;
        const float d = W - x;
        return {Vec2(x, s.y), 100 * d / W, d >= W};
    }
    // Progress runs down from the top, so d = H - y. The slant here is width per height and is
    // multiplied, whereas the right edge divides by height per width; at the top d = 0 and x = W.
    case 2: {  // left, downwards
        float y = clampY(p.y);
        if (y > s.y) y = s.y;
        const float d = H - y;
        return {Vec2(static_cast<float>(W - d * kLeftSlant), H - d), 100 * d / H, d >= H};
    }
    default: {  // bottom, rightwards
        float x = clampX(p.x);
        if (x < s.x) x = s.x;
        return {Vec2(x, s.y), 100 * x / W, x >= W};
    }
    }
}

// A scrap can be missing, because arriveCloth skips one whose picture fails to load; then `then`
// does not run either. Otherwise it runs after the fade and receives the scrap.
void fallOff(Node* scrap, const Vec2& by, CallFuncN* then) {
    if (!scrap) return;
    if (then)
        scrap->runAction(Sequence::create(MoveBy::create(kScrapFall, by), FadeOut::create(kScrapFade), then, nullptr));
    else
        scrap->runAction(Sequence::create(MoveBy::create(kScrapFall, by), FadeOut::create(kScrapFade), nullptr));
}

} // namespace

// Does nothing in BeforeCloth and EdgeDone, so moves between two edges have no effect. The chalk
// takes the same angle on every edge, unlike the scissors.
void LQT_MakePillowScene::moveFeiBi(Ref* ref) {
    if (ref != chalkTool) return;
    if (toolPhase == ToMarker) {
        if (!markerRectHits(chalkTool)) return;
        moveOntoMarker(chalkTool, RotateTo::create(kTurnOnEdge, kChalkAngle));
        HomeChangePrompt(1, nullptr);
    } else if (toolPhase == OnEdge) {
        strokeOnEdge(chalkTool, false);
    }
}

void LQT_MakePillowScene::moveJianDao(Ref* ref) {
    if (ref != scissorsTool) return;
    const int k = toolStepCounts[Scissors];
    if (toolPhase == ToMarker) {
        // The count of finished cuts is also the index of the current edge; the check against 4
        // keeps the kEdges lookup below in range.
        if (!targetMarker || k >= 4) return;
        const Vec2 marker = pointIn(toolLayer, targetMarker->getPosition(), scissorsTool->getParent());
        // Stricter than the chalk's test: the scissors' box must contain the marker's centre, not
        // just touch its rectangle.
        if (!scissorsTool->getBoundingBox().containsPoint(marker)) return;
        moveOntoMarker(scissorsTool, RotateTo::create(kTurnOnEdge, kEdges[k].scissorsAngle));
        HomeChangePrompt(1, nullptr);
    } else if (toolPhase == OnEdge) {
        strokeOnEdge(scissorsTool, true);
    }
}

void LQT_MakePillowScene::arriveChalk() {
    // The drag that brought the chalk here ended when its touches went off. The player has to grab
    // it again, and that drag start records lastStrokePoint.
    chalkTool->setTouchEnabled(true);
    toolPhase = OnEdge;
    HomeShowPrompt(chalkTool);
}

void LQT_MakePillowScene::arriveScissors() {
    // The blades are the visible scissors from now on; the large invisible tool is easy to grab.
    scissorsTool->setScale(kScissorsWorkScale);
    scissorsTool->setOpacity(0);
    scissorsTool->setTouchEnabled(true);
    // Creates the blades at the tool's present place and angle, so it has to follow the turn that
    // moveOntoMarker ran before this arrival.
    clothesJiandao(scissorsTool);
    toolPhase = OnEdge;
    HomeShowPrompt(scissorsTool);
}

// Shared by both tools. The drag has already put the tool under the finger; this computes the
// nearest allowed place on the current edge and moves the tool there before the next frame of the
// stroke.
void LQT_MakePillowScene::strokeOnEdge(KVTouchableSprite* tool, bool cutting) {
    const int k = toolStepCounts[cutting ? Scissors : Chalk];
    if (k < 0 || k >= 4 || !pillowSprite) return;
    // The transparent base picture is the frame the stroke is measured in. A missing base stops
    // the stroke, while a missing bar merely leaves it without a visible line.
    Node* base = pillowSprite->getChildByTag(kEdges[k].baseTag);
    ProgressTimer* bar = getEdgeBar(k);
    if (!base || !tool->getParent()) return;
    const Vec2 p = pointIn(tool->getParent(), tool->getPosition(), base);
    const Vec2 s = pointIn(tool->getParent(), lastStrokePoint, base);
    const EdgeStep step = stepAlongEdge(k, p, s, base->getContentSize());
    tool->setPosition(pointIn(base, step.place, tool->getParent()));
    // Storing the corrected place, not the finger's, is what keeps the tool from going back on the
    // next move.
    lastStrokePoint = tool->getPosition();
    if (cutting) {
        clothesJiandao(tool);
        // The line shrinks as the cut advances: at 30 percent of the edge, 70 percent of the chalk
        // is left. This has to precede finishCut, which removes the right edge's bar and would
        // leave `bar` dangling.
        if (bar) bar->setPercentage(100 - step.chalked);
        if (step.finished) finishCut(k);
    } else {
        if (bar) bar->setPercentage(step.chalked);
        if (step.finished) finishChalkEdge(k);
    }
}

void LQT_MakePillowScene::finishChalkEdge(int k) {
    if (ProgressTimer* bar = getEdgeBar(k)) {
        bar->setPercentage(100);
        // From now on a lower percentage hides the line from the end where the stroke began.
        bar->setMidpoint(kEdges[k].doneMidpoint);
    }
    // EdgeDone blocks further strokes during the pause and the way home, until suitMoveBackDesk
    // sets ToMarker.
    toolPhase = EdgeDone;
    chalkTool->setTouchEnabled(false);
    // The fourth edge takes the count from 3 to 4 and completes the chalk. After the first three
    // the tool stays undone, so it gets its touches back on the tray.
    if (++toolStepCounts[Chalk] == 4) {
        toolDone[Chalk] = true;
        playHappy1Animation();
    }
    HomeChangePrompt(0, promptSprite);
    chalkTool->runAction(Sequence::create(DelayTime::create(kEdgePause), MoveTo::create(kChalkHome, toolHomes[Chalk]),
                                          CallFunc::create([this] { suitMoveBackDesk(chalkTool); }), nullptr));
}

void LQT_MakePillowScene::finishCut(int k) {
    const float clothH = pillowSprite->getContentSize().height;
    // Swaps the chalk line for a full margin strip in the same field, so getEdgeBar returns the
    // strip afterwards. The strip hangs on the cloth, not on the edge's base. If its picture fails
    // to load the field stays null.
    auto strip = [this](ProgressTimer*& field, const char* image, Vec2 rate, Vec2 at, Vec2 midpoint) {
        if (field) field->removeFromParentAndCleanup(true);
        field = nullptr;
        Sprite* picture = Sprite::create(image);
        if (!picture) return;
        field = ProgressTimer::create(picture);
        field->setBarChangeRate(rate);
        field->setType(ProgressTimer::Type::BAR);
        pillowSprite->addChild(field, kStripZ);
        field->setPosition(at);
        field->setMidpoint(midpoint);
        field->setPercentage(100);
    };
    auto fallen = [this](Node* scrap) { suiBuMoveOut(scrap); };
    Node* scrap = pillowSprite->getChildByTag(kEdges[k].scrapTag);
    switch (k) {
    case 0:
        // Rate (0, 1) lets the strip change along its height alone; the bottom strip uses (1, 0)
        // for its width. The strip's y is given from the top of the cloth: 100 on a cloth 800 high
        // becomes 700.
        strip(rightEdgeBar, kRightStrip, Vec2(0, 1), Vec2(kRightStripAt.x, clothH - kRightStripAt.y), Vec2(1, 1));
        fallOff(scrap, kEdges[k].scrapFall, CallFuncN::create(fallen));
        break;
    case 1:
        // No strip replaces the top line. It is only made transparent, so the field stays valid.
        if (topEdgeBar) topEdgeBar->setOpacity(0);
        fallOff(scrap, kEdges[k].scrapFall, nullptr);
        break;
    case 2:
        if (leftEdgeBar) leftEdgeBar->setOpacity(0);
        fallOff(scrap, kEdges[k].scrapFall, nullptr);
        break;
    default:
        if (bottomEdgeBar) bottomEdgeBar->setOpacity(0);
        strip(bottomEdgeBar, kBottomStrip, Vec2(1, 0), Vec2(kBottomStripAt.x, clothH - kBottomStripAt.y), Vec2(1, 0));
        fallOff(scrap, kEdges[k].scrapFall, CallFuncN::create(fallen));
        break;
    }
    toolPhase = EdgeDone;
    scissorsTool->setTouchEnabled(false);
    // Raised while the scrap is still falling. suiBuMoveOut reads this count at the end of the
    // fade and expects 1 or 4, so the fall and fade must be over before the next cut is finished.
    if (++toolStepCounts[Scissors] == 4) {
        playHappy2Animation();
        toolDone[Scissors] = true;
    }
    HomeChangePrompt(0, promptSprite);
    // The blades go and the real scissors reappear in immediate succession, before the move home
    // starts. suitMoveBackDesk comes last, so the next edge cannot begin until the tool is back.
    scissorsTool->runAction(Sequence::create(
        DelayTime::create(kEdgePause), CallFunc::create([this] { clothesJiandaoRemove(); }), CallFunc::create([this] {
            scissorsTool->setScale(1);
            scissorsTool->setOpacity(255);
        }),
        Spawn::create(MoveTo::create(kScissorsHome, toolHomes[Scissors]), RotateTo::create(kScissorsHome, 0), nullptr),
        CallFunc::create([this] { suitMoveBackDesk(scissorsTool); }), nullptr));
}

// --- the blades ----------------------------------------------------------------------------

float LQT_MakePillowScene::bladeRestingAngle() const {
    // The blades are children of the cloth and do not inherit the tool's turn, so it is added
    // here.
    return (scissorsTool ? scissorsTool->getRotation() : 0) + kBladeRest;
}

void LQT_MakePillowScene::clothesJiandao(Sprite* scissors) {
    if (!scissors || !pillowSprite) return;
    // Runs on the first call of each cut, since clothesJiandaoRemove clears both pointers. The
    // blades start at the cloth's origin, so the jump to the tool normally counts as a step and
    // gives a first snip.
    if (!scissorsUpperBlade) {
        scissorsUpperBlade = Sprite::create(kUpperBlade);
        scissorsLowerBlade = Sprite::create(kLowerBlade);
        for (auto [blade, z] : {std::pair{scissorsUpperBlade, kUpperBladeZ}, std::pair{scissorsLowerBlade, kLowerBladeZ}}) {
            if (!blade) continue;
            pillowSprite->addChild(blade, z);
            blade->setAnchorPoint(kBladeAnchor);
            blade->setRotation(bladeRestingAngle());
            blade->setPosition(Vec2::ZERO);
        }
        if (!scissorsUpperBlade) return;
    }
    const Vec2 at = pointIn(scissors->getParent(), scissors->getPosition(), pillowSprite);
    const Vec2 before = scissorsUpperBlade->getPosition();
    scissorsUpperBlade->setPosition(at);
    if (scissorsLowerBlade) scissorsLowerBlade->setPosition(at);
    const double dx = std::fabs(static_cast<double>(before.x) - at.x);
    const double dy = std::fabs(static_cast<double>(before.y) - at.y);
    // Compares with the previous call, axis by axis, and small moves do not add up: if the step
    // were 5, a move of 3 across and 4 up would give no snip.
    if (dx >= kSnipStep || dy >= kSnipStep) jiandaoAnimationSchedule(0);
}

void LQT_MakePillowScene::jiandaoAnimationSchedule(float) {
    // Moves that come during a snip are dropped, so a fast stroke does not restart the blades at
    // every step.
    if (isScissorsSnipping || !scissorsUpperBlade) return;
    isScissorsSnipping = true;
    const float a = bladeRestingAngle();
    // The blades open in opposite directions and close again: resting at 40 with a snip angle of
    // 10, they go to 50 and 30 and back to 40. The upper blade carries the callback that ends the
    // snip for both.
    scissorsUpperBlade->runAction(Sequence::create(RotateTo::create(kSnipHalf, a + kSnipAngle),
                                                   RotateTo::create(kSnipHalf, a),
                                                   CallFunc::create([this] { stopJiandaoAnimation(); }), nullptr));
    if (scissorsLowerBlade)
        scissorsLowerBlade->runAction(Sequence::create(RotateTo::create(kSnipHalf, a - kSnipAngle),
                                                       RotateTo::create(kSnipHalf, a), nullptr));
}

void LQT_MakePillowScene::stopJiandaoAnimation() {
    if (!scissorsUpperBlade) return;
    const float a = bladeRestingAngle();
    for (Sprite* blade : {scissorsUpperBlade, scissorsLowerBlade}) {
        if (!blade) continue;
        blade->stopAllActions();
        blade->setRotation(a);
    }
    isScissorsSnipping = false;
}

void LQT_MakePillowScene::clothesJiandaoRemove() {
    // Has to come before the pointers are cleared. Without an upper blade stopJiandaoAnimation
    // returns early, the snipping flag could stay set, and the blades of the next edge would never
    // move.
    stopJiandaoAnimation();
    for (Sprite** blade : {&scissorsUpperBlade, &scissorsLowerBlade}) {
        if (*blade) (*blade)->removeFromParentAndCleanup(true);
        *blade = nullptr;
    }
}

// A fallen right or bottom scrap becomes an invisible copy of its side's margin strip: the
// frame the needle's progress on that seam is measured in.
void LQT_MakePillowScene::suiBuMoveOut(Ref* ref) {
    auto* scrap = dynamic_cast<Sprite*>(ref);
    if (!scrap || !pillowSprite) return;
    const float clothH = pillowSprite->getContentSize().height;
    // The count was raised when the cut finished, so 1 means the right scrap and 4 the bottom one.
    // The scrap stays a child of the cloth under its old tag.
    const int k = toolStepCounts[Scissors];
    if (k == 1) {
        scrap->setOpacity(0);
        scrap->setTexture(kRightStrip);
        scrap->setPosition(kRightStripAt.x, clothH - kRightStripAt.y);
    } else if (k == 4) {
        scrap->setOpacity(0);
        scrap->setTexture(kBottomStrip);
        scrap->setPosition(kBottomStripAt.x, clothH - kBottomStripAt.y);
    }
}
