// The drop test every close-up tool shares, and the sofa: trash can, tongs (three paper scraps),
// vacuum (three dust patches) and the sewing kit, whose drop opens the sewing close-up where the
// needle sews the torn seam in eight stitches.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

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
#include "ui/KVTouchableSprite.h"

using namespace engine;

namespace {

constexpr LQT_CleaningTheRoomScene::Probe kCentred{-0.5f, -0.5f, 1, 1};
constexpr LQT_CleaningTheRoomScene::Probe kHanging{-0.5f, -1, 1, 1};
constexpr float kVacuumSoundEvery = 3.0f;

unsigned playEffect(const std::string& file) { return AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }

} // namespace

// --- the shared drop test ------------------------------------------------------------------------

Rect LQT_CleaningTheRoomScene::probeRect(const Vec2& point, const Size& size, const Probe& probe) {
    return Rect(point.x + probe.ox * size.width, point.y + probe.oy * size.height, probe.fw * size.width,
                probe.fh * size.height);
}

int LQT_CleaningTheRoomScene::firstHit(const RefVector<Sprite>& pieces, const Vec2& point, const Rect* probe) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rect box = pieces.at(i)->getBoundingBox();
        if (probe ? box.intersectsRect(*probe) : box.containsPoint(point)) return static_cast<int>(i);
    }
    return -1;
}

bool LQT_CleaningTheRoomScene::hitsArrow(const KVTouchableSprite* tool, const Probe& probe) const {
    if (!targetArrow || !targetArrow->getParent()) return false;
    const Vec2 p = positionIn(tool, targetArrow->getParent());
    return probeRect(p, tool->getContentSize(), probe).intersectsRect(targetArrow->getBoundingBox());
}

bool LQT_CleaningTheRoomScene::dropSofaTool(KVTouchableSprite* tool) {
    if (tool == sofaTrashCan || tool == sewingKit || tool == needle) {
        if (!hitsArrow(tool, tool == needle ? kHanging : kCentred)) return true;
        accept(tool, true);
        if (tool == sofaTrashCan) runTrashCan(tool);
        else if (tool == sewingKit) Tx_zhengxian_EndCallback();
        else runNeedle();
        return true;
    }
    if (tool != tongs && tool != vacuum) return false;
    RefVector<Sprite>& pieces = tool == tongs ? paperPieces : dustPieces;
    RefVector<Sprite>& arrows = tool == tongs ? paperArrows : dustArrows;
    if (!closeUpBoard) return true;
    const Rect probe = probeRect(positionIn(tool, closeUpBoard), tool->getContentSize(), kCentred);
    const int hit = firstHit(pieces, Vec2(), &probe);
    if (hit < 0) return true;
    RefPtr<Sprite> piece(pieces.at(static_cast<size_t>(hit)));
    accept(tool, false);
    if (takePiece(pieces, arrows, static_cast<size_t>(hit))) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    if (tool == tongs) runTongs(piece.get());
    else runVacuum(piece.get());
    return true;
}

// --- trash can -----------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::runTrashCan(KVTouchableSprite* can) {
    const Vec2 onArrow = positionIn(targetArrow, can->getParent());
    can->runAction(Sequence::create(
        MoveTo::create(0.1f, onArrow), CallFunc::create([this] { Tx_lajitong_EndCallback(); }),
        Spawn::create(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f), nullptr),
                      JumpBy::create(0.4f, Vec2(50, 80), 80, 1), nullptr),
        CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_lajitong_EndCallback() { swapPicture(sofaTrashCan, "shoushi_tool_ljt.png"); }

// --- tongs ---------------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::runTongs(Sprite* paper) {
    const Vec2 p = positionIn(paper, closeUpLayer);
    Vec2 b = p;
    if (sofaTrashCan) b = pointIn(sofaTrashCan, Vec2(110, 200), closeUpLayer);
    const Vec2 d(b.x - 30, b.y + 0.8f * tongs->getContentSize().height);
    RefPtr<Sprite> held(paper);
    tongs->runAction(Sequence::create(
        MoveTo::create(0.2f, Vec2(p.x, p.y - 30)),
        CallFuncN::create([this, held](Node* n) { Tx_jiazi_Callback(n, held.get()); }),
        Spawn::create(MoveTo::create(0.5f, d), RotateTo::create(0.5f, 160), nullptr),
        CallFunc::create([this] { Tx_jiazi_Renlaji(); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_jiazi_Callback(Node* tongsNode, Sprite* paper) {
    swapPicture(dynamic_cast<Sprite*>(tongsNode), "shoushi_tool_nz_2.png");
    if (paper) paper->removeFromParent();
    if ((heldPaper = Sprite::create("shoushi_problem_z_2.png"))) {
        tongsNode->addChild(heldPaper);
        heldPaper->setPosition(64, 214);
    }
}

void LQT_CleaningTheRoomScene::Tx_jiazi_Renlaji() {
    swapPicture(tongs, "shoushi_tool_nz_1.png");
    if (!heldPaper || !tongs || !tongs->getParent()) return;
    // Held across the move: between the removal and the new parent nothing else owns it.
    RefPtr<Sprite> paper(heldPaper);
    const Vec2 onScreen = heldPaper->getParent()->convertToWorldSpace(heldPaper->getPosition());
    const float turn = heldPaper->getParent()->getRotation();
    heldPaper->removeFromParent();
    tongs->getParent()->addChild(heldPaper, 100);
    heldPaper->setPosition(tongs->getParent()->convertToNodeSpace(onScreen));
    heldPaper->setRotation(turn);
    heldPaper->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.4f, 0.5f), FadeOut::create(0.4f), MoveBy::create(0.4f, Vec2(0, -80)), nullptr),
        CallFuncN::create([this](Node* n) { Tx_jiazi_Renlaji_RemoveZhi(n); }), nullptr));
    playEffect(format("ren_%d.mp3", random_rand() % 3 + 1));
}

void LQT_CleaningTheRoomScene::Tx_jiazi_Renlaji_RemoveZhi(Node* paper) {
    if (paper) paper->removeFromParent();
    if (paper == heldPaper) heldPaper = nullptr;
    const int i = indexOfTool(tongs);
    if (i < 0) return;
    if (toolDone[static_cast<size_t>(i)] && sofaTrashCan && i > 0)
        sofaTrashCan->runAction(Sequence::create(DelayTime::create(0.1f),
                                                 MoveTo::create(0.2f, toolHomes[static_cast<size_t>(i) - 1]),
                                                 CallFunc::create([this] { Tx_jiazi_Renlaji_EndRemoveZhi(); }), nullptr));
    tongs->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.2f, toolHomes[static_cast<size_t>(i)]), RotateTo::create(0.2f, 0), nullptr),
        CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_jiazi_Renlaji_EndRemoveZhi() { swapPicture(sofaTrashCan, "shoushi_xzt_ljt.png"); }

// --- vacuum --------------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::runVacuum(Sprite* dust) {
    const Vec2 p = positionIn(dust, closeUpLayer);
    const float dw = dust->getContentSize().width;
    RefPtr<Sprite> held(dust);
    vacuum->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(p.x + dw, p.y + 100)),
                                       CallFuncN::create([this, held](Node* n) { Tx_xicheng_Callback(n, held.get()); }),
                                       nullptr));
}

void LQT_CleaningTheRoomScene::Tx_xicheng_Callback(Node* vacuumNode, Sprite* dust) {
    swapPicture(dynamic_cast<Sprite*>(vacuumNode), "shoushi_tool_xcq.png");
    vacuumSoundId = playEffect("chuifeng.mp3");
    schedule([this](float dt) { Tx_xicheng_Sound(dt); }, kVacuumSoundEvery, kVacuumSoundTimer);
    const float dw = dust ? dust->getContentSize().width : 0;
    vacuumNode->stopAllActions();
    vacuumNode->runAction(
        Sequence::create(MoveBy::create(0.3f, Vec2(-0.8f * dw, 0)), MoveBy::create(0.3f, Vec2(dw, 0)), nullptr));
    if (dust)
        dust->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.6f, 0.3f), FadeOut::create(0.6f), nullptr),
                                         CallFuncN::create([this](Node* n) { Tx_xicheng_EndCallback(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_xicheng_Sound(float) { vacuumSoundId = playEffect("chuifeng.mp3"); }

void LQT_CleaningTheRoomScene::Tx_xicheng_EndCallback(Node* dust) {
    if (dust) {
        dust->stopAllActions();
        dust->removeFromParent();
    }
    unschedule(kVacuumSoundTimer);
    if (vacuumSoundId) AudioEngine::getInstance()->stopEffect(vacuumSoundId);
    vacuumSoundId = 0;
    if (!vacuum) return;
    vacuum->runAction(Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.2f, homeOf(vacuum)),
                                       CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

// --- the sewing close-up -------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::Tx_zhengxian_EndCallback() {
    // Runs inside the sewing kit's own move report: releaseTools keeps the kit alive to the
    // frame's end.
    closeUpLayer->removeAllChildren();
    closeUpBoard = nullptr;
    targetArrow = nullptr;
    releaseTools();
    toolBusy = false;
    currentToolIndex = -1;
    buildBackdrop();
    if (!(closeUpBoard = Sprite::create("shoushi_tool_bztk.png"))) return;
    closeUpLayer->addChild(closeUpBoard, 3);
    closeUpBoard->setPosition(winSize.width / 2, winSize.height / 2);
    Sprite* cushion = Sprite::create("shoushi_tool_zt.png");
    if (cushion) {
        closeUpBoard->addChild(cushion);
        cushion->setPosition(300, closeUpBoard->getContentSize().height - 358.5f);
        if ((stitchSprite = Sprite::create("shoushi_tool_fzt_0.png"))) {
            cushion->addChild(stitchSprite);
            stitchSprite->setPosition(263, cushion->getContentSize().height - 65);
        }
    }
    addToolBar();
    if ((sewingKitIcon = Sprite::create("shoushi_xzt_zb.png"))) {
        closeUpLayer->addChild(sewingKitIcon, 5);
        sewingKitIcon->setPosition(winSize.width / 2, sewingKitIcon->getContentSize().height / 2);
    }
    Sprite* probe = Sprite::create("shoushi_tool_zx.png");
    const Vec2 needleAnchor(0.7333333f, 1.0f);
    needle = addTool(closeUpLayer, "shoushi_tool_zx.png",
                     Vec2(winSize.width / 2, probe ? probe->getContentSize().height : 0), true, false, &needleAnchor);
    if (needle) needle->setOpacity(0);
    if (cushion && (targetArrow = Sprite::create("ui_jt_0.png"))) {
        cushion->addChild(targetArrow, 6);
        targetArrow->setAnchorPoint(Vec2(0, 0));
        targetArrow->setPosition(240, 370);
        targetArrow->setOpacity(100);
        blinkFrom(targetArrow, 100);
    }
    toolDone.assign(toolArray.size(), false);
    playToolAnimation(sewingKitIcon);
}

void LQT_CleaningTheRoomScene::runNeedle() {
    const Vec2 first = stitchSprite ? pointIn(stitchSprite, Vec2(46, 62), needle->getParent()) : needle->getPosition();
    needle->runAction(Sequence::create(
        Spawn::create(RotateTo::create(0.2f, 30), MoveTo::create(0.2f, first), nullptr),
        CallFunc::create([this] { Tx_fenghe_Callback(); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_fenghe_Callback() {
    stitchPoints = {{46, 62}, {82, 42}, {120, 28}, {160, 20}, {200, 15}, {246, 16}, {295, 20}, {348, 30}};
    stitchCount = 0;
    stitch();
}

void LQT_CleaningTheRoomScene::stitch() {
    if (!needle || !stitchSprite) return;
    const Vec2 at = pointIn(stitchSprite, stitchPoints[static_cast<size_t>(stitchCount)], needle->getParent());
    needle->runAction(Sequence::create(MoveTo::create(0.1f, at), MoveBy::create(0.2f, Vec2(35, 70)),
                                       CallFunc::create([this] { Tx_fenghe_EndCallback(); }),
                                       MoveBy::create(0.1f, Vec2(-35, -70)),
                                       CallFunc::create([this] { Tx_fenghe_StartCallback(); }), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_fenghe_EndCallback() {
    ++stitchCount;
    if (!stitchSprite) return;
    // Only the texture changes: the drawn rectangle stays that of the first seam picture.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(format("shoushi_tool_fzt_%d.png", stitchCount)))
        stitchSprite->setTexture(texture);
}

void LQT_CleaningTheRoomScene::Tx_fenghe_StartCallback() {
    if (stitchCount < kStitchCount) {
        stitch();
        return;
    }
    needle->stopAllActions();
    needle->runAction(Sequence::create(MoveTo::create(0.3f, homeOf(needle)), FadeOut::create(0), DelayTime::create(1.0f),
                                       CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    scheduleOnce([this](float dt) { CleaningTheRoomCompletedEffect(dt); }, 0, kStarTimer);
}
