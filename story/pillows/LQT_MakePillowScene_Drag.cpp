// The drag protocol every tool follows (start, move, release, arrival, back on the tray, the
// next tool), the second tray page sliding in after the iron, and the end of the level.
#include <vector>

#include "services/GameSharedService.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"
#include "ui/UI_CheerfulBalloon.h"

using namespace engine;
using namespace pillow_workshop;

// Stopping the actions can cut the pulse off halfway, so the scale is set back to 1 before the
// tool follows the finger. Nodes that are not tools are ignored.
void LQT_MakePillowScene::didStartMovingSprite(KVTouchableSprite* tool) {
    if (indexOfTool(tool) < 0) return;
    tool->stopAllActions();
    tool->setScale(1);
    // For a tool with a tray picture the pulse runs on the picture, so that is stilled as well.
    // The tool itself is transparent on the tray and becomes visible here; suitMoveBackDesk hides
    // it again.
    if (Sprite* icon = iconOf(tool)) {
        icon->stopAllActions();
        icon->setScale(1);
        tool->setOpacity(255);
    }
    if (tool == ironTool) ironTool->setTexture(kIronInHand);

    // On an edge a new stroke is measured from where the tool rests now. strokeOnEdge compares
    // against this point, so a stale one from the previous edge would hold the tool back or let it
    // jump.
    if (tool == chalkTool || tool == scissorsTool) {
        if (toolPhase == ToMarker)
            HomeShowPrompt(tool);
        else if (toolPhase == OnEdge)
            lastStrokePoint = tool->getPosition();
        return;
    }
    HomeShowPrompt(tool);
}

void LQT_MakePillowScene::didMoveSprite(KVTouchableSprite* tool) {
    if (!tool) return;
    // Tags 100 to 103 select the first four tools, and the pointer is compared too, so another
    // node with such a tag does nothing. The second page is told apart by pointer alone.
    switch (tool->getTag()) {
    case 100: if (tool == clothTool) moveBu(tool); return;
    case 101: if (tool == chalkTool) moveFeiBi(tool); return;
    case 102: if (tool == scissorsTool) moveJianDao(tool); return;
    case 103: if (tool == ironTool) moveYunDou(tool); return;
    default: break;
    }
    if (tool == pinsTool)
        moveDingZi(tool);
    else if (tool == needleTool)
        moveFengZhen(tool);
    else if (tool == cottonTool)
        moveMianHua(tool);
    else if (tool == secondNeedleTool)
        moveFengZhen1(tool);
}

void LQT_MakePillowScene::didEndMovingSprite(KVTouchableSprite* tool) {
    const int index = indexOfTool(tool);
    if (index < 0) return;
    // On an edge the chalk and the scissors stay where the finger left them.
    if (tool == chalkTool && toolPhase == OnEdge) return;
    if (tool == scissorsTool && toolPhase == OnEdge) {
        // A release in mid-snip would otherwise leave the blades turned apart.
        stopJiandaoAnimation();
        return;
    }
    if (tool == ironTool) ironTool->setTexture(kIronOnTray);
    // Touches stay off on the way home, so the tool cannot be grabbed before suitMoveBackDesk has
    // reset its state. That call switches them on again if the tool still has work to do.
    tool->setTouchEnabled(false);
    tool->runAction(Sequence::create(MoveTo::create(kGoHome, toolHomes[static_cast<size_t>(index)]),
                                     CallFunc::create([this, tool] { suitMoveBackDesk(tool); }), nullptr));
}

void LQT_MakePillowScene::moveOntoMarker(KVTouchableSprite* tool, FiniteTimeAction* extra) {
    tool->setTouchEnabled(false);
    // The marker's position is used without conversion, so the tool and the marker must share a
    // parent. It is copied here, which lets the callers hide the marker right afterwards.
    const Vec2 target = targetMarker ? targetMarker->getPosition() : tool->getPosition();
    std::vector<FiniteTimeAction*> steps{MoveTo::create(kOntoMarker, target)};
    if (extra) steps.push_back(extra);
    // Arrival comes last in the sequence, so a turn passed as `extra` is complete when the arrive
    // routine reads the tool's rotation.
    steps.push_back(CallFunc::create([this, tool] { toolMoveToTargetCallBack(tool); }));
    tool->runAction(Sequence::create(steps));
}

void LQT_MakePillowScene::toolMoveToTargetCallBack(Ref* tool) {
    switch (indexOfTool(tool)) {
    case Cloth: arriveCloth(); break;
    case Chalk: arriveChalk(); break;
    case Scissors: arriveScissors(); break;
    case Pins: arrivePins(); break;
    case Needle: arriveNeedle(); break;
    case Cotton: arriveCotton(); break;
    case SecondNeedle: arriveSecondNeedle(); break;
    default: break;  // the iron never arrives this way; other nodes are not tools
    }
}

void LQT_MakePillowScene::suitMoveBackDesk(Node* node) {
    const int index = indexOfTool(node);
    if (index < 0) return;
    KVTouchableSprite* tool = tools.at(static_cast<size_t>(index));
    if (tool == chalkTool) tool->setOpacity(0);
    // The chalk and the scissors share toolPhase. Resetting it here readies the next edge, and
    // after the chalk's fourth edge it also lets the scissors start at ToMarker.
    if ((tool == chalkTool || tool == scissorsTool) && toolPhase == EdgeDone) toolPhase = ToMarker;
    if (tool == pinsTool || tool == cottonTool) tool->setOpacity(0);

    // Reached after a release short of the target and after edges one to three of the chalk or
    // scissors: the same tool stays current.
    if (!toolDone[static_cast<size_t>(index)]) {
        tool->setTouchEnabled(true);
        return;
    }
    tool->setTouchEnabled(false);
    // With eight tools, index 0 (cloth) hands over to index 1 (chalk), while index 7 has no
    // successor and falls through to the balloons.
    if (index < static_cast<int>(tools.size()) - 1) {
        KVTouchableSprite* next = tools.at(static_cast<size_t>(index + 1));
        if (Sprite* icon = iconOf(next)) {
            playSweatSuitAnimation(icon);
            icon->setColor(kFullColour);
        } else {
            playSweatSuitAnimation(next);
        }
        next->setTouchEnabled(true);
        next->setColor(kFullColour);
        return;
    }
    UI_CheerfulBalloon* balloons = UI_CheerfulBalloon::create();
    if (!balloons) {
        log("LQT_MakePillowScene: no balloons; the level ends at once");
        // Without balloons nobody would report the end, so it is called directly and the level
        // still counts as passed.
        CheerfulBalloonActionEnd();
        return;
    }
    balloons->setCheerfulBalloonDelegate(this);
    topLayer->addChild(balloons, kBalloonZ);
}

void LQT_MakePillowScene::secondPageToolMoveIn() {
    const float w = winSize.width;
    // Page 1 leaves to the left at its own height: on a screen 1000 wide the nodes end at x =
    // -500. The cloth is left out because arriveCloth has already hidden it.
    for (Node* page1 : {static_cast<Node*>(chalkIcon), static_cast<Node*>(chalkTool),
                        static_cast<Node*>(scissorsTool), static_cast<Node*>(ironTool)})
        if (page1) page1->runAction(MoveTo::create(kPageSlide, Vec2(-w / 2, page1->getPositionY())));
    if (pinsIcon) pinsIcon->runAction(MoveTo::create(kPageSlide, Vec2(kTools[Pins].iconHomeX * w, kTrayY)));
    // All slides last kPageSlide, so the arrival of the pins stands for the whole page, and they
    // carry the one callback.
    if (pinsTool)
        pinsTool->runAction(
            Sequence::create(MoveTo::create(kPageSlide, toolHomes[Pins]),
                             CallFunc::create([this] { secondPageToolMoveInCallBack(pinsTool); }), nullptr));
    if (needleTool) needleTool->runAction(MoveTo::create(kPageSlide, toolHomes[Needle]));
    if (cottonIcon) cottonIcon->runAction(MoveTo::create(kPageSlide, Vec2(kTools[Cotton].iconHomeX * w, kTrayY)));
    if (cottonTool) cottonTool->runAction(MoveTo::create(kPageSlide, toolHomes[Cotton]));
    if (secondNeedleTool) secondNeedleTool->runAction(MoveTo::create(kPageSlide, toolHomes[SecondNeedle]));
}

// The iron's hand-over waits until the page is in place, so the pins get touches and their pulse
// at rest. It needs toolDone[Iron] to be set by then; otherwise the iron would become current
// again.
void LQT_MakePillowScene::secondPageToolMoveInCallBack(Ref*) { suitMoveBackDesk(ironTool); }

void LQT_MakePillowScene::CheerfulBalloonActionEnd() {
    GameSharedService* game = GameSharedService::getGameInstance();
    game->setSceneId(2);
    game->setIsPassLevelSecond(true, game->getPeopleIndex());
    // The pass is stored before this, so it holds even when no display scene can be made and the
    // workshop stays on screen.
    if (Scene* display = LQT_DisplayScene::scene(tableLayer, nullptr, nullptr))
        Director::getInstance()->replaceScene(display);
}
