// The cotton and the second needle: three cottons slide into the open pillow case, which swells
// and is full after the third; three strokes of the second needle close it, each showing the
// next picture of the closing seam. Also the end-of-stroke callback of the iron and the cotton.
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace pillow_workshop;

namespace {

constexpr float kPush = 0.2f, kCottonHome = 0.2f, kSecondNeedleHome = 0.3f;

// Moves `node` under `parent` at `z`, keeping its place on screen and its actions.
void reparentInPlace(Node* node, Node* parent, int z) {
    const Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                         : node->getPosition();
    RefGuard keep(node);
    node->removeFromParentAndCleanup(false);
    parent->addChild(node, z);
    node->setPosition(parent->convertToNodeSpace(world));
}

} // namespace

void LQT_MakePillowScene::moveMianHua(Ref* ref) {
    if (ref != cottonTool || !targetMarker || !cottonTool->getParent()) return;
    const Vec2 centre = pointIn(cottonTool->getParent(), cottonTool->getPosition(), targetMarker->getParent());
    const Size size = cottonTool->getContentSize();
    const double x = static_cast<double>(centre.x) - static_cast<double>(size.width) / 2;
    const double y = static_cast<double>(centre.y) - static_cast<double>(size.height) / 2;
    const Rect cotton(static_cast<float>(x), static_cast<float>(y), size.width, size.height);
    if (!targetMarker->getBoundingBox().intersectsRect(cotton)) return;
    moveOntoMarker(cottonTool, nullptr);
    HomeChangePrompt(0, promptSprite);
}

void LQT_MakePillowScene::arriveCotton() {
    ++toolStepCounts[Cotton];
    if (!pillowSprite) {
        finishCottonPush();
        return;
    }
    // Between the pillow's back and the front of the case while it slides in.
    reparentInPlace(cottonTool, pillowSprite, kCottonInPillowZ);
    cottonTool->runAction(Sequence::create(MoveBy::create(kPush, kCottonPush),
                                           CallFunc::create([this] { toolUsedFinishCallBack(cottonTool); }), nullptr));
}

void LQT_MakePillowScene::toolUsedFinishCallBack(Ref* tool) {
    if (tool && tool == ironTool) ironTool->setTexture(kIronOnTray);
    if (tool && tool == cottonTool) finishCottonPush();
}

void LQT_MakePillowScene::finishCottonPush() {
    const int n = toolStepCounts[Cotton];
    if (pillowSprite && (n == 1 || n == 2)) pillowSprite->setTexture(format("zz_tool_mb_%d.png", n + 2));
    cottonTool->setOpacity(0);
    if (cottonTool->getParent() != toolLayer) reparentInPlace(cottonTool, toolLayer, kCottonBackZ);
    if (n >= 3) {
        playHappy2Animation();
        toolDone[Cotton] = true;
        if (pillowSprite) {
            pillowSprite->setTexture(kFilledCase);
            pillowSprite->removeAllChildrenWithCleanup(true);
        }
    }
    cottonTool->runAction(Sequence::create(MoveTo::create(kCottonHome, toolHomes[Cotton]),
                                           CallFunc::create([this] { suitMoveBackDesk(cottonTool); }), nullptr));
}

void LQT_MakePillowScene::moveFengZhen1(Ref* ref) {
    if (ref != secondNeedleTool || !markerBoxHoldsTool(secondNeedleTool)) return;
    moveOntoMarker(secondNeedleTool, MoveBy::create(kStitchLift, Vec2(0, kNeedleLift)));
    HomeChangePrompt(0, nullptr);
}

void LQT_MakePillowScene::arriveSecondNeedle() {
    const int n = ++toolStepCounts[SecondNeedle];
    if (pillowSprite && n >= 1 && n <= 3) pillowSprite->setTexture(format("zz_tool_fz_%d.png", n + 1));
    if (n >= 3) {
        playHappy1Animation();
        toolDone[SecondNeedle] = true;
    }
    secondNeedleTool->runAction(Sequence::create(MoveTo::create(kSecondNeedleHome, toolHomes[SecondNeedle]),
                                                 DelayTime::create(kSecondNeedleRest),
                                                 CallFunc::create([this] { suitMoveBackDesk(secondNeedleTool); }),
                                                 nullptr));
}
