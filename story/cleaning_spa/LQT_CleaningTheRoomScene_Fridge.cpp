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
#include "story/cleaning_spa/CleaningRoomLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace room_layout;

namespace {

// The four numbers are the offset of the lower left corner and the size, as shares of the tool's
// size. A tool of 100 by 80 at (200, 300) gives a rectangle from (150, 260) with the full 100 by
// 80.
constexpr LQT_CleaningTheRoomScene::Probe kCentred{-0.5f, -0.5f, 1, 1};
// The same centre with four fifths of the size: the tool of 100 by 80 at (200, 300) gives a
// rectangle from (160, 268), 80 by 64.
constexpr LQT_CleaningTheRoomScene::Probe kInner{-0.4f, -0.4f, 0.8f, 0.8f};

void playEffect(const char* file) { AudioEngine::getInstance()->playEffect(file); }

} // namespace

// The result tells whether the tool belongs to the fridge, not whether the drop hit. A miss also
// gives true, and false leaves the tool to another close-up.
bool LQT_CleaningTheRoomScene::dropFridgeTool(KVTouchableSprite* tool) {
    if (tool == fridgeTrashCan || tool == fridgeRubbishA || tool == fridgeRubbishB) {
        // The rubbish is tested against the target arrow too, not against the can, and with the
        // smaller probe, so it has to be brought closer than the can.
        if (!hitsArrow(tool, tool == fridgeTrashCan ? kCentred : kInner)) return true;
        accept(tool, true);
        if (tool == fridgeTrashCan) runFridgeTrashCan();
        else runRubbish(tool);
        return true;
    }
    if (tool != sponge) return false;
    // Comes before the hit test because it can move the sponge, and the test must use the
    // corrected position.
    Tx_bx_xishui_CheckScope();
    if (!closeUpBoard) return true;
    const int hit = firstHit(stains, positionIn(sponge, closeUpBoard), nullptr);
    if (hit < 0) return true;
    // Holds the stain across takePiece, so that runSponge can still use it whatever happens to its
    // entry in the list.
    RefPtr<Sprite> stain(stains.at(static_cast<size_t>(hit)));
    accept(sponge, false);
    // The flag is set as soon as the last stain is taken, well before the sponge arrives.
    // Tx_bx_xishui_WuziCleaning reads it to choose the closing sequence.
    if (takePiece(stains, stainArrows, static_cast<size_t>(hit))) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    runSponge(stain.get());
    return true;
}

// The can moves in its own parent's space, so the arrow's position is converted first. The last
// step does not wait for the hop, which Tx_bx_lajitong_EndCallback starts as a separate action.
void LQT_CleaningTheRoomScene::runFridgeTrashCan() {
    const Vec2 onArrow = positionIn(targetArrow, fridgeTrashCan->getParent());
    fridgeTrashCan->runAction(Sequence::create(MoveTo::create(kOntoArrow, onArrow),
                                               CallFunc::create([this] { Tx_bx_lajitong_EndCallback(); }),
                                               CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }),
                                               nullptr));
}

void LQT_CleaningTheRoomScene::Tx_bx_lajitong_EndCallback() {
    if (!fridgeTrashCan) return;
    swapPicture(fridgeTrashCan, kOpenTrashCan);
    // Swelling and hopping run side by side, and the can changes its parent only when both are
    // over, so that the hop ends in the coordinates it began in.
    fridgeTrashCan->runAction(Sequence::create(
        Spawn::create(Sequence::create(ScaleTo::create(kSwell, kSwellScale), ScaleTo::create(kSwell, 1.0f), nullptr),
                      JumpBy::create(kFridgeCanHop.seconds, kFridgeCanHop.by, kFridgeCanHop.height, 1), nullptr),
        CallFunc::create([this] { Tx_bx_lajitong_TipCallback(); }), nullptr));
}

// The can goes into the board, above the rubbish, where it stands on the screen.
void LQT_CleaningTheRoomScene::Tx_bx_lajitong_TipCallback() {
    // The parent test makes the move happen once; a second call finds the can already on the
    // board.
    if (!fridgeTrashCan || !closeUpBoard || fridgeTrashCan->getParent() == closeUpBoard) return;
    // Keeps the can alive between the removal from the old parent and the adding to the new one.
    RefPtr<KVTouchableSprite> can(fridgeTrashCan);
    // Has to be read before the removal, since the conversion needs the old parent.
    const Vec2 at = positionIn(fridgeTrashCan, closeUpBoard);
    fridgeTrashCan->removeFromParent();
    closeUpBoard->addChild(fridgeTrashCan, kCanOnBoardZ);
    fridgeTrashCan->setPosition(at);
}

void LQT_CleaningTheRoomScene::Tx_bx_lajitong_Sound() { playEffect(kRubbishSound); }

// The opening of the can is a point in the can's own space, converted to the space of the rubbish.
// Without a can the piece falls where it lies.
void LQT_CleaningTheRoomScene::runRubbish(KVTouchableSprite* piece) {
    const Vec2 t = fridgeTrashCan ? pointIn(fridgeTrashCan, kIntoTrashCan, piece->getParent()) : piece->getPosition();
    // The piece first reaches the can, then drops, shrinks, turns and fades at once. The sound
    // comes after the fall, and the tool is reported back after a further pause.
    piece->runAction(Sequence::create(
        MoveTo::create(kOntoTrashCan, t),
        Spawn::create(MoveBy::create(kFallIn, kFallBy), ScaleTo::create(kFallIn, kFallInScale),
                      RotateBy::create(kFallIn, kFallInTurn), FadeOut::create(kFallIn), nullptr),
        CallFunc::create([this] { Tx_bx_lajitong_Sound(); }), DelayTime::create(kAfterFall),
        CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

// Only an x that is too small is corrected. If kSpongeInside were 0.5, a sponge 200 wide in a 1000
// wide window would be moved to x = 900 whenever it was further left.
void LQT_CleaningTheRoomScene::Tx_bx_xishui_CheckScope() {
    if (!sponge) return;
    const float least = winSize.width - kSpongeInside * sponge->getContentSize().width;
    if (sponge->getPositionX() < least) sponge->setPositionX(least);
}

void LQT_CleaningTheRoomScene::runSponge(Sprite* stain) {
    const Vec2 s = positionIn(stain, sponge->getParent());
    // The callback captures this reference, so the stain stays alive until the sponge has reached
    // it.
    RefPtr<Sprite> held(stain);
    sponge->runAction(Sequence::create(MoveTo::create(kOntoStain, Vec2(s.x + kSpongeRight, s.y)),
                                       CallFuncN::create([this, held](Node* n) { Tx_bx_xishui_WuziCleaning(n, held.get()); }),
                                       nullptr));
}

// Runs when the sponge reaches the stain. The stain disappears through its own action while the
// sponge waits and then goes home.
void LQT_CleaningTheRoomScene::Tx_bx_xishui_WuziCleaning(Node* spongeNode, Sprite* stain) {
    if (stain) {
        // The remainder runs from 0 to the spread minus one. A spread of 90 with a least turn of
        // 45 would give 45 to 134 degrees.
        const float turn = static_cast<float>(random_rand() % kStainTurnSpread + kStainTurnLeast);
        stain->runAction(Spawn::create(ScaleTo::create(kStainGone, 0), FadeOut::create(kStainGone),
                                       RotateBy::create(kStainGone, turn), nullptr));
    }
    const int i = indexOfTool(spongeNode);
    const bool done = i >= 0 && toolDone[static_cast<size_t>(i)];
    const Vec2 home = homeOf(spongeNode);
    // After the last stain the stars are scheduled, and the sponge waits once more at home before
    // it is reported back. After earlier stains it is reported as soon as it is home.
    if (done) {
        scheduleOnce([this](float dt) { CleaningTheRoomCompletedEffect(dt); }, kFridgeStars, kStarTimer);
        spongeNode->runAction(Sequence::create(DelayTime::create(kSpongeWait), MoveTo::create(kSpongeHome, home),
                                               DelayTime::create(kSpongeLastWait),
                                               CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }),
                                               nullptr));
    } else {
        spongeNode->runAction(Sequence::create(DelayTime::create(kSpongeWait), MoveTo::create(kSpongeHome, home),
                                               CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }),
                                               nullptr));
    }
    playEffect(kStainSound);
}
