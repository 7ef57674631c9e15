// The fridge close-up's tools: the trash can onto the arrow, the two pieces of rubbish into it,
// and the sponge for three stains (one per drop).
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;

namespace {

constexpr LQT_CleaningTheRoomScene::Probe kCentred{-0.5f, -0.5f, 1, 1};
constexpr LQT_CleaningTheRoomScene::Probe kInner{-0.4f, -0.4f, 0.8f, 0.8f};

void playEffect(const char* file) { AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }

} // namespace

bool LQT_CleaningTheRoomScene::dropFridgeTool(KVTouchableSprite* tool) {
    if (tool == fridgeTrashCan || tool == fridgeRubbishA || tool == fridgeRubbishB) {
        if (!hitsArrow(tool, tool == fridgeTrashCan ? kCentred : kInner)) return true;
        accept(tool, true);
        if (tool == fridgeTrashCan) runFridgeTrashCan();
        else runRubbish(tool);
        return true;
    }
    if (tool != sponge) return false;
    Tx_bx_xishui_CheckScope();
    if (!closeUpBoard) return true;
    const int hit = firstHit(stains, positionIn(sponge, closeUpBoard), nullptr);
    if (hit < 0) return true;
    RefPtr<Sprite> stain(stains.at(static_cast<size_t>(hit)));
    accept(sponge, false);
    if (takePiece(stains, stainArrows, static_cast<size_t>(hit))) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    runSponge(stain.get());
    return true;
}

void LQT_CleaningTheRoomScene::runFridgeTrashCan() {
    fridgeTrashCan->runAction(Sequence::create(MoveTo::create(0.1f, positionIn(targetArrow, fridgeTrashCan->getParent())),
                                               CallFunc::create([this] { Tx_bx_lajitong_EndCallback(); }),
                                               CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }),
                                               nullptr));
}

void LQT_CleaningTheRoomScene::Tx_bx_lajitong_EndCallback() {
    if (!fridgeTrashCan) return;
    swapPicture(fridgeTrashCan, "shoushi_tool_ljt.png");
    fridgeTrashCan->runAction(Sequence::create(
        Spawn::create(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f), nullptr),
                      JumpBy::create(0.4f, Vec2(20, 80), 100, 1), nullptr),
        CallFunc::create([this] { Tx_bx_lajitong_TipCallback(); }), nullptr));
}

// The can goes into the board, above the rubbish, where it stands on the screen.
void LQT_CleaningTheRoomScene::Tx_bx_lajitong_TipCallback() {
    if (!fridgeTrashCan || !closeUpBoard || fridgeTrashCan->getParent() == closeUpBoard) return;
    RefPtr<KVTouchableSprite> can(fridgeTrashCan);
    const Vec2 at = positionIn(fridgeTrashCan, closeUpBoard);
    fridgeTrashCan->removeFromParent();
    closeUpBoard->addChild(fridgeTrashCan, 10);
    fridgeTrashCan->setPosition(at);
}

void LQT_CleaningTheRoomScene::Tx_bx_lajitong_Sound() { playEffect("hammer.mp3"); }

void LQT_CleaningTheRoomScene::runRubbish(KVTouchableSprite* piece) {
    const Vec2 t = fridgeTrashCan ? pointIn(fridgeTrashCan, Vec2(100, 330), piece->getParent()) : piece->getPosition();
    piece->runAction(Sequence::create(
        MoveTo::create(0.2f, t),
        Spawn::create(MoveBy::create(0.5f, Vec2(0, -150)), ScaleTo::create(0.5f, 0.2f), RotateBy::create(0.5f, 270),
                      FadeOut::create(0.5f), nullptr),
        CallFunc::create([this] { Tx_bx_lajitong_Sound(); }), DelayTime::create(0.2f),
        CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_bx_xishui_CheckScope() {
    if (!sponge) return;
    const float least = winSize.width - 0.98f * sponge->getContentSize().width;
    if (sponge->getPositionX() < least) sponge->setPositionX(least);
}

void LQT_CleaningTheRoomScene::runSponge(Sprite* stain) {
    const Vec2 s = positionIn(stain, sponge->getParent());
    RefPtr<Sprite> held(stain);
    sponge->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(s.x + 20, s.y)),
                                       CallFuncN::create([this, held](Node* n) { Tx_bx_xishui_WuziCleaning(n, held.get()); }),
                                       nullptr));
}

void LQT_CleaningTheRoomScene::Tx_bx_xishui_WuziCleaning(Node* spongeNode, Sprite* stain) {
    if (stain) {
        const float turn = static_cast<float>(random_rand() % 50 + 40);
        stain->runAction(
            Spawn::create(ScaleTo::create(0.4f, 0), FadeOut::create(0.4f), RotateBy::create(0.4f, turn), nullptr));
    }
    const int i = indexOfTool(spongeNode);
    const bool done = i >= 0 && toolDone[static_cast<size_t>(i)];
    if (done) {
        scheduleOnce([this](float dt) { CleaningTheRoomCompletedEffect(dt); }, 0.4f, kStarTimer);
        spongeNode->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.3f, homeOf(spongeNode)),
                                               DelayTime::create(1.3f),
                                               CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }),
                                               nullptr));
    } else {
        spongeNode->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.3f, homeOf(spongeNode)),
                                               CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }),
                                               nullptr));
    }
    playEffect("burn.mp3");
}
