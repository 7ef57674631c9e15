// The drop test every close-up tool shares, and the sofa: trash can, tongs (three paper scraps),
// vacuum (three dust patches) and the sewing kit, whose drop opens the sewing close-up where the
// needle sews the torn seam in eight stitches.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include <iterator>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "story/cleaning_spa/CleaningRoomLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace room_layout;

namespace {

// Offset and size are shares of the tool's size, here the full size centred on the tool's
// position.
constexpr LQT_CleaningTheRoomScene::Probe kCentred{-0.5f, -0.5f, 1, 1};
// Centred sideways but lying wholly below the position. A tool of 40 by 120 at (300, 500) gives a
// rectangle from (280, 380) up to y = 500.
constexpr LQT_CleaningTheRoomScene::Probe kHanging{-0.5f, -1, 1, 1};

// Passes on the effect's id, which the vacuum needs to stop its sound.
unsigned playEffect(const std::string& file) { return AudioEngine::getInstance()->playEffect(file); }

} // namespace

// --- the shared drop test ------------------------------------------------------------------------

Rect LQT_CleaningTheRoomScene::probeRect(const Vec2& point, const Size& size, const Probe& probe) {
    // Scales a probe to a tool. With kCentred, a tool of 100 by 80 at (200, 300) gives x = 200 -
    // 50 = 150, y = 300 - 40 = 260 and the size unchanged.
    return Rect(point.x + probe.ox * size.width, point.y + probe.oy * size.height, probe.fw * size.width,
                probe.fh * size.height);
}

// With a probe the test is overlap and the point is ignored; without one the point must lie inside
// the piece. The lowest index wins when several pieces match, and -1 means none. Point and probe
// must be in the space of the pieces' parent.
int LQT_CleaningTheRoomScene::firstHit(const RefVector<Sprite>& pieces, const Vec2& point, const Rect* probe) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rect box = pieces.at(i)->getBoundingBox();
        if (probe ? box.intersectsRect(*probe) : box.containsPoint(point)) return static_cast<int>(i);
    }
    return -1;
}

// Without an arrow every drop counts as a miss. The tool's position is converted to the space of
// the arrow's parent, which is the board in most close-ups but the cushion in the sewing one.
bool LQT_CleaningTheRoomScene::hitsArrow(const KVTouchableSprite* tool, const Probe& probe) const {
    if (!targetArrow || !targetArrow->getParent()) return false;
    const Vec2 p = positionIn(tool, targetArrow->getParent());
    return probeRect(p, tool->getContentSize(), probe).intersectsRect(targetArrow->getBoundingBox());
}

// As for the fridge, true means that the tool belongs here, even when the drop missed. Can, kit
// and needle need one hit on the arrow; tongs and vacuum take one piece per drop.
bool LQT_CleaningTheRoomScene::dropSofaTool(KVTouchableSprite* tool) {
    if (tool == sofaTrashCan || tool == sewingKit || tool == needle) {
        if (!hitsArrow(tool, tool == needle ? kHanging : kCentred)) return true;
        accept(tool, true);
        // The sewing kit's branch removes the whole close-up that the kit belongs to, so nothing
        // after it in this block may use the tool, the board or the arrow.
        if (tool == sofaTrashCan) runTrashCan(tool);
        else if (tool == sewingKit) Tx_zhengxian_EndCallback();
        else runNeedle();
        return true;
    }
    if (tool != tongs && tool != vacuum) return false;
    // References, not copies: takePiece has to work on the real lists.
    RefVector<Sprite>& pieces = tool == tongs ? paperPieces : dustPieces;
    RefVector<Sprite>& arrows = tool == tongs ? paperArrows : dustArrows;
    if (!closeUpBoard) return true;
    // Tongs and vacuum hit with their whole rectangle, so touching the edge of a piece is enough.
    const Rect probe = probeRect(positionIn(tool, closeUpBoard), tool->getContentSize(), kCentred);
    const int hit = firstHit(pieces, Vec2(), &probe);
    if (hit < 0) return true;
    // Keeps the piece alive after takePiece has dealt with the lists, because the animation
    // started below still needs it.
    RefPtr<Sprite> piece(pieces.at(static_cast<size_t>(hit)));
    accept(tool, false);
    // A true result from takePiece marks the tool as finished. The return paths read this flag
    // later.
    if (takePiece(pieces, arrows, static_cast<size_t>(hit))) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    if (tool == tongs) runTongs(piece.get());
    else runVacuum(piece.get());
    return true;
}

// --- trash can -----------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::runTrashCan(KVTouchableSprite* can) {
    // Here everything is one sequence, so the can is reported back only after its hop has ended.
    const Vec2 onArrow = positionIn(targetArrow, can->getParent());
    can->runAction(Sequence::create(
        MoveTo::create(kOntoArrow, onArrow), CallFunc::create([this] { Tx_lajitong_EndCallback(); }),
        Spawn::create(Sequence::create(ScaleTo::create(kSwell, kSwellScale), ScaleTo::create(kSwell, 1.0f), nullptr),
                      JumpBy::create(kSofaCanHop.seconds, kSofaCanHop.by, kSofaCanHop.height, 1), nullptr),
        CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_lajitong_EndCallback() { swapPicture(sofaTrashCan, kOpenTrashCan); }

// --- tongs ---------------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::runTongs(Sprite* paper) {
    // The paper lies on the board but the tongs move in closeUpLayer, so both ends of the path are
    // worked out in the layer's space.
    const Vec2 p = positionIn(paper, closeUpLayer);
    Vec2 b = p;
    if (sofaTrashCan) b = pointIn(sofaTrashCan, kOverTrashCan, closeUpLayer);
    // The tongs stop to the left of the can's point and higher by a share of their own height.
    // With a reach of 50, a lift of 0.25 and tongs 200 high, that is 50 to the left and 50 up.
    const Vec2 d(b.x - kTongsReach, b.y + kTongsLift * tongs->getContentSize().height);
    // Keeps the paper alive until the tongs arrive, when Tx_jiazi_Callback takes it off the board.
    RefPtr<Sprite> held(paper);
    tongs->runAction(Sequence::create(
        MoveTo::create(kOntoPaper, Vec2(p.x, p.y - kPaperGrip)),
        CallFuncN::create([this, held](Node* n) { Tx_jiazi_Callback(n, held.get()); }),
        Spawn::create(MoveTo::create(kToTrashCan, d), RotateTo::create(kToTrashCan, kTongsTurn), nullptr),
        CallFunc::create([this] { Tx_jiazi_Renlaji(); }), nullptr));
}

// Exchanges the paper on the board for a new sprite that is a child of the tongs, so it moves and
// turns with them without any action of its own.
void LQT_CleaningTheRoomScene::Tx_jiazi_Callback(Node* tongsNode, Sprite* paper) {
    swapPicture(dynamic_cast<Sprite*>(tongsNode), kTongsClosed);
    if (paper) paper->removeFromParent();
    if ((heldPaper = Sprite::create(kHeldPaper))) {
        tongsNode->addChild(heldPaper);
        heldPaper->setPosition(kHeldPaperAt);
    }
}

// Lets go of the paper above the can. The paper moves from the tongs to the tongs' parent, because
// as their child it would travel home with them.
void LQT_CleaningTheRoomScene::Tx_jiazi_Renlaji() {
    swapPicture(tongs, kTongsOpen);
    if (!heldPaper || !tongs || !tongs->getParent()) return;
    // Held across the move: between the removal and the new parent nothing else owns it.
    RefPtr<Sprite> paper(heldPaper);
    // Place and turn are read while the tongs are still the parent; after the removal there is no
    // parent to ask.
    const Vec2 onScreen = heldPaper->getParent()->convertToWorldSpace(heldPaper->getPosition());
    const float turn = heldPaper->getParent()->getRotation();
    heldPaper->removeFromParent();
    tongs->getParent()->addChild(heldPaper, kDroppedPaperZ);
    heldPaper->setPosition(tongs->getParent()->convertToNodeSpace(onScreen));
    // The paper took its slant from the tongs, so it needs their angle as its own to look the same
    // after the move.
    heldPaper->setRotation(turn);
    heldPaper->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(kPaperDrop, kPaperDropScale), FadeOut::create(kPaperDrop),
                      MoveBy::create(kPaperDrop, Vec2(0, -kPaperDropBy)), nullptr),
        CallFuncN::create([this](Node* n) { Tx_jiazi_Renlaji_RemoveZhi(n); }), nullptr));
    // The remainder plus one numbers the sounds from 1. With three sounds the result is 1, 2 or 3.
    playEffect(format(kPaperSound, random_rand() % kPaperSounds + 1));
}

// Runs after the dropped paper has faded. It sends the tongs home after each scrap, and the can as
// well after the last one.
void LQT_CleaningTheRoomScene::Tx_jiazi_Renlaji_RemoveZhi(Node* paper) {
    if (paper) paper->removeFromParent();
    // The field must not keep pointing at a sprite that has left the scene.
    if (paper == heldPaper) heldPaper = nullptr;
    const int i = indexOfTool(tongs);
    if (i < 0) return;
    // The can was added directly before the tongs, so its home is one index lower: tongs at 1, can
    // at 0. The test i > 0 keeps that index from going below zero.
    if (toolDone[static_cast<size_t>(i)] && sofaTrashCan && i > 0)
        sofaTrashCan->runAction(Sequence::create(DelayTime::create(kToolPause),
                                                 MoveTo::create(kReturnHome, toolHomes[static_cast<size_t>(i) - 1]),
                                                 CallFunc::create([this] { Tx_jiazi_Renlaji_EndRemoveZhi(); }), nullptr));
    // The tongs turn back to upright on the way, undoing the slant they took on when moving to the
    // can.
    tongs->runAction(Sequence::create(
        Spawn::create(MoveTo::create(kReturnHome, toolHomes[static_cast<size_t>(i)]), RotateTo::create(kReturnHome, 0),
                      nullptr),
        CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_jiazi_Renlaji_EndRemoveZhi() { swapPicture(sofaTrashCan, kClosedTrashCan); }

// --- vacuum --------------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::runVacuum(Sprite* dust) {
    // The vacuum stops one dust width to the right of the patch and a little above it, which
    // leaves room for the sweep to the left.
    const Vec2 p = positionIn(dust, closeUpLayer);
    const float dw = dust->getContentSize().width;
    RefPtr<Sprite> held(dust);
    vacuum->runAction(Sequence::create(MoveTo::create(kOntoDust, Vec2(p.x + dw, p.y + kAboveDust)),
                                       CallFuncN::create([this, held](Node* n) { Tx_xicheng_Callback(n, held.get()); }),
                                       nullptr));
}

// Starts three things together: the repeating sound, the sweep and the fading of the dust. The end
// of the fading, not of the sweep, leads on to Tx_xicheng_EndCallback.
void LQT_CleaningTheRoomScene::Tx_xicheng_Callback(Node* vacuumNode, Sprite* dust) {
    swapPicture(dynamic_cast<Sprite*>(vacuumNode), kVacuumOn);
    vacuumSoundId = playEffect(kBlowSound);
    // Each repeat overwrites vacuumSoundId, so the id always belongs to the latest blow, which is
    // the one stopped at the end.
    schedule([this](float dt) { Tx_xicheng_Sound(dt); }, kBlowSoundEvery, kVacuumSoundTimer);
    const float dw = dust ? dust->getContentSize().width : 0;
    vacuumNode->stopAllActions();
    // First to the left by a multiple of the dust's width, then right by one width. For dust 100
    // wide and a kSweepBack of 2, the vacuum goes 200 left and 100 right.
    vacuumNode->runAction(
        Sequence::create(MoveBy::create(kSweep, Vec2(-kSweepBack * dw, 0)), MoveBy::create(kSweep, Vec2(dw, 0)),
                         nullptr));
    if (dust)
        dust->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(kDustGone, kDustGoneScale), FadeOut::create(kDustGone), nullptr),
                                         CallFuncN::create([this](Node* n) { Tx_xicheng_EndCallback(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_xicheng_Sound(float) { vacuumSoundId = playEffect(kBlowSound); }

void LQT_CleaningTheRoomScene::Tx_xicheng_EndCallback(Node* dust) {
    if (dust) {
        dust->stopAllActions();
        dust->removeFromParent();
    }
    // The timer goes first, so that no new blow can start after the current one has been stopped.
    unschedule(kVacuumSoundTimer);
    if (vacuumSoundId) AudioEngine::getInstance()->stopEffect(vacuumSoundId);
    // Zero stands for no sound playing, which is what the test above relies on.
    vacuumSoundId = 0;
    if (!vacuum) return;
    vacuum->runAction(Sequence::create(DelayTime::create(kToolPause), MoveTo::create(kReturnHome, homeOf(vacuum)),
                                       CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

// --- the sewing close-up -------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::Tx_zhengxian_EndCallback() {
    // Runs inside the sewing kit's own move report: releaseTools keeps the kit alive to the
    // frame's end.
    closeUpLayer->removeAllChildren();
    // The old board and arrow were children of the cleared layer. The drop tests check both fields
    // for null, so they must not keep the old pointers if a picture below fails to load.
    closeUpBoard = nullptr;
    targetArrow = nullptr;
    // The lists are emptied of the sofa's tools before the needle is added, so that its index,
    // home and done flag belong to this close-up alone.
    releaseTools();
    toolBusy = false;
    currentToolIndex = -1;
    buildBackdrop();
    if (!(closeUpBoard = Sprite::create(kSewingBoard))) return;
    closeUpLayer->addChild(closeUpBoard, kBoardZ);
    closeUpBoard->setPosition(winSize.width / 2, winSize.height / 2);
    Sprite* cushion = Sprite::create(kCushion);
    if (cushion) {
        closeUpBoard->addChild(cushion);
        cushion->setPosition(kCushionX, closeUpBoard->getContentSize().height - kCushionDepth);
        // Picture 0 is the seam before the first stitch; Tx_fenghe_EndCallback replaces it by
        // number 1 and onwards.
        if ((stitchSprite = Sprite::create(format(kSeam, 0)))) {
            cushion->addChild(stitchSprite);
            stitchSprite->setPosition(kSeamX, cushion->getContentSize().height - kSeamDepth);
        }
    }
    addToolBar();
    if ((sewingKitIcon = Sprite::create(kSewingKitIcon))) {
        closeUpLayer->addChild(sewingKitIcon, kSewingKitIconZ);
        sewingKitIcon->setPosition(winSize.width / 2, sewingKitIcon->getContentSize().height / 2);
    }
    needle = addTool(kNeedle, true, false);
    // The needle can be touched but not seen: the player sees the sewing kit icon in the bar
    // instead.
    if (needle) needle->setOpacity(0);
    // This arrow hangs on the cushion, so its position is in the cushion's coordinates and there
    // is none without a cushion. For this reason finishCloseUpTools, which uses the board, is not
    // called here.
    if (cushion && (targetArrow = Sprite::create(kArrow))) {
        cushion->addChild(targetArrow, kTargetArrowZ);
        targetArrow->setAnchorPoint(Vec2(0, 0));
        targetArrow->setPosition(kSewingTargetAt);
        targetArrow->setOpacity(kTargetArrowLow);
        blinkFrom(targetArrow, kTargetArrowLow);
    }
    toolDone.assign(toolArray.size(), false);
    // The icon pulses in place of the needle, whose own pulse would be invisible.
    playToolAnimation(sewingKitIcon);
}

// Turns the needle to its sewing angle while it moves to the first stitch point. Without a seam
// picture it only turns where it is.
void LQT_CleaningTheRoomScene::runNeedle() {
    const Vec2 first =
        stitchSprite ? pointIn(stitchSprite, kStitchPoints[0], needle->getParent()) : needle->getPosition();
    needle->runAction(Sequence::create(
        Spawn::create(RotateTo::create(kNeedleIn, kNeedleTurn), MoveTo::create(kNeedleIn, first), nullptr),
        CallFunc::create([this] { Tx_fenghe_Callback(); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_fenghe_Callback() {
    // Points and count are set afresh before the first stitch, as stitch uses the count as an
    // index into the points.
    stitchPoints.assign(std::begin(kStitchPoints), std::end(kStitchPoints));
    stitchCount = 0;
    stitch();
}

// Makes one stitch and leads to the next through its callbacks. The new seam picture appears at
// the far end of the pull, and the needle then moves back by the same distance.
void LQT_CleaningTheRoomScene::stitch() {
    if (!needle || !stitchSprite) return;
    // The index stays in range because Tx_fenghe_StartCallback calls stitch only while the count
    // is below kStitchCount. The first stitch uses point 0, where runNeedle has already brought
    // the needle.
    const Vec2 at = pointIn(stitchSprite, stitchPoints[static_cast<size_t>(stitchCount)], needle->getParent());
    needle->runAction(Sequence::create(MoveTo::create(kStitchMove, at), MoveBy::create(kStitchPull, kStitchPullBy),
                                       CallFunc::create([this] { Tx_fenghe_EndCallback(); }),
                                       MoveBy::create(kStitchBack, -kStitchPullBy),
                                       CallFunc::create([this] { Tx_fenghe_StartCallback(); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_fenghe_EndCallback() {
    // Counted before the picture is chosen, so the first stitch shows seam picture 1. It also
    // counts when a picture is missing, so the sewing still comes to its end.
    ++stitchCount;
    if (!stitchSprite) return;
    // Only the texture changes: the drawn rectangle stays that of the first seam picture.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(format(kSeam, stitchCount)))
        stitchSprite->setTexture(texture);
}

// Decides after each stitch whether to go on. With eight stitches the count is 8 after the last
// one, 8 < 8 fails, and the needle goes home.
void LQT_CleaningTheRoomScene::Tx_fenghe_StartCallback() {
    if (stitchCount < kStitchCount) {
        stitch();
        return;
    }
    needle->stopAllActions();
    // The fade of zero seconds hides the needle the moment it is home, as it was before it was
    // picked up. The rest delays the report of the finished tool.
    needle->runAction(Sequence::create(MoveTo::create(kNeedleHome, homeOf(needle)), FadeOut::create(0),
                                       DelayTime::create(kNeedleRest),
                                       CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    // With a delay of zero the stars do not wait for the needle, which is still on its way home.
    scheduleOnce([this](float dt) { CleaningTheRoomCompletedEffect(dt); }, 0, kStarTimer);
}
