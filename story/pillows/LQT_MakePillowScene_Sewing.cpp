// The pins and the needle. Each pin dropped on its arrow stays in the cloth; the fourth lays out
// the three seams. The needle, dropped on the start of a seam, sews it by itself: every 0.5 s
// it jumps one stitch further and lifts, the seam grows by a tenth and the margin strip of that
// side shrinks behind it. After the third seam the cloth becomes an open pillow case.
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace pillow_workshop;

namespace {

constexpr const char* kSewingKey = "fengZhenSchedule";
constexpr int kSewingMoveTag = 0x5e3;
constexpr float kNeedleHome = 0.3f;

} // namespace

void LQT_MakePillowScene::moveDingZi(Ref* ref) {
    if (ref != pinsTool || !markerBoxHoldsTool(pinsTool)) return;
    moveOntoMarker(pinsTool, nullptr);
    HomeChangePrompt(0, promptSprite);
}

void LQT_MakePillowScene::arrivePins() {
    const int n = ++toolStepCounts[Pins];
    if (pillowSprite) {
        if (Sprite* pin = Sprite::create(kPinImage)) {
            pillowSprite->addChild(pin, kPinZ, kPinTagBase + n);
            pin->setAnchorPoint(pinsTool->getAnchorPoint());
            pin->setPosition(pointIn(toolLayer, pinsTool->getPosition(), pillowSprite));
        }
    }
    pinsTool->setOpacity(0);
    pinsTool->setPosition(toolHomes[Pins]);
    if (n >= 4) {
        playHappy1Animation();
        initFengZhenXian();
        toolDone[Pins] = true;
        suitMoveBackDesk(pinsTool);
        return;
    }
    pinsTool->setTouchEnabled(true);
    playSweatSuitAnimation(pinsIcon);
}

void LQT_MakePillowScene::initFengZhenXian() {
    if (!pillowSprite) return;
    ProgressTimer** fields[3] = {&rightSeamBar, &topSeamBar, &bottomSeamBar};
    for (int k : kSeamBuildOrder) {
        const Seam& seam = kSeams[k];
        Sprite* base = Sprite::create(seam.image);
        Sprite* line = Sprite::create(seam.image);
        if (!base || !line) continue;
        base->setOpacity(0);
        pillowSprite->addChild(base, kEdgeBaseZ, seam.baseTag);
        base->setAnchorPoint(seam.baseAnchor);
        base->setPosition(seam.basePosition);
        ProgressTimer* bar = ProgressTimer::create(line);
        bar->setType(ProgressTimer::Type::BAR);
        bar->setBarChangeRate(seam.changeRate);
        bar->setMidpoint(seam.midpoint);
        bar->setPercentage(0);
        const Size size = base->getContentSize();
        bar->setPosition(size.width / 2, size.height / 2);
        base->addChild(bar, kBarZ);
        *fields[k] = bar;
    }
}

void LQT_MakePillowScene::moveFengZhen(Ref* ref) {
    if (ref != needleTool || !markerBoxHoldsTool(needleTool)) return;
    moveOntoMarker(needleTool, MoveBy::create(kStitchLift, Vec2(0, kNeedleLift)));
    HomeChangePrompt(0, nullptr);
}

void LQT_MakePillowScene::arriveNeedle() {
    sewingRestPoint_ = needleTool->getPosition();
    fengZhenSchedule(0);
    schedule([this](float dt) { fengZhenSchedule(dt); }, kSewingInterval, kSewingKey);
}

Node* LQT_MakePillowScene::sewingFrame(int k) const {
    if (!pillowSprite) return nullptr;
    if (k == 0) return pillowSprite->getChildByTag(kEdges[0].scrapTag);
    if (k == 2) return pillowSprite->getChildByTag(kEdges[3].scrapTag);
    return nullptr;
}

void LQT_MakePillowScene::fengZhenSchedule(float) {
    const int k = toolStepCounts[Needle];
    if (!needleTool || !pillowSprite || k < 0 || k >= 3) {
        unschedule(kSewingKey);
        return;
    }
    // A tick starts where the previous tick's move ends, even when the timer comes a frame
    // before that move has played its last step.
    needleTool->stopActionByTag(kSewingMoveTag);
    needleTool->setPosition(sewingRestPoint_);

    const int t = ++sewingTicks;
    if (t >= kSewingTicksPerSeam) {
        unschedule(kSewingKey);
        needleTool->runAction(Sequence::create(MoveTo::create(kNeedleHome, toolHomes[Needle]),
                                               CallFunc::create([this] { suitMoveBackDesk(needleTool); }), nullptr));
    } else if (Node* base = pillowSprite->getChildByTag(kSeams[k].baseTag)) {
        const Vec2 stitch = pointIn(base, stitchPoint(k, t, base->getContentSize()), targetMarker->getParent());
        sewingRestPoint_ = stitch + Vec2(0, kNeedleLift);
        Action* move = Sequence::create(MoveTo::create(kStitchMove, stitch),
                                        MoveBy::create(kStitchLift, Vec2(0, kNeedleLift)), nullptr);
        move->setTag(kSewingMoveTag);
        needleTool->runAction(move);
    }

    if (ProgressTimer* seam = getSeamBar(k)) seam->setPercentage(static_cast<float>(t * 100 / kSewingTicksPerSeam));
    // The margin strip of the right or bottom side shrinks behind the needle.
    Node* frame = sewingFrame(k);
    ProgressTimer* strip = k == 0 ? rightEdgeBar : (k == 2 ? bottomEdgeBar : nullptr);
    if (frame && strip) {
        const Vec2 lowered = needleTool->getPosition() - Vec2(0, k == 0 ? kNeedleLift : 0);
        const Vec2 p = pointIn(needleTool->getParent(), lowered, frame);
        const Size size = frame->getContentSize();
        float shown = 0;
        if (t < kSewingTicksPerSeam && k == 0 && size.height > 0) shown = 100 * (size.height - p.y) / size.height;
        if (t < kSewingTicksPerSeam && k == 2 && size.width > 0) shown = 100 * (size.width - p.x) / size.width;
        strip->setPercentage(shown);
    }

    if (t == kSewingTicksPerSeam) {
        sewingTicks = 0;
        if (++toolStepCounts[Needle] == 3) {
            playHappy1Animation();
            toolDone[Needle] = true;
            initZhenTouAfterFengZhen();
        }
    }
}

void LQT_MakePillowScene::initZhenTouAfterFengZhen() {
    if (!pillowSprite) return;
    pillowSprite->removeAllChildrenWithCleanup(true);
    // Everything the fields pointed at on the cloth is gone with it.
    for (ProgressTimer** bar : {&rightEdgeBar, &topEdgeBar, &leftEdgeBar, &bottomEdgeBar, &rightSeamBar,
                                &topSeamBar, &bottomSeamBar})
        *bar = nullptr;
    scissorsUpperBlade = scissorsLowerBlade = nullptr;
    creaseSprites.clear();
    pillowSprite->setTexture(kOpenCase);
    if (Sprite* back = Sprite::create(kPillowBack)) {
        const Size size = pillowSprite->getContentSize();
        pillowSprite->addChild(back, kPillowBackZ);
        back->setPosition(size.width / 2, size.height / 2);
    }
}
