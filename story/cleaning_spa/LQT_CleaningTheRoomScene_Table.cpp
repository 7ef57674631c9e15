// The table close-up's tools: the scrub tool wipes the spill and leaves a wet patch, the dryer
// dries it (its sound replayed every 3 s while it blows), the cloth wipes three marks.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "story/cleaning_spa/CleaningRoomLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace room_layout;

namespace {

// Takes a tool dropped on the table and, if it lies over its target, plays its work. dropTableTool
// is the entry: it tests the drop, calls accept, then hands over to runScrub, runDryer or
// runCloth, whose action chains end by sending the tool home and calling Tool_tx_toolMoveBackDesk.
// The tools are linked through wetPatch: runScrub creates it, and the dryer does nothing until it
// exists. Tx_zhzi_honggan_EndCallback ends the dryer's wind and sound before the dryer flies home.
constexpr LQT_CleaningTheRoomScene::Probe kScrub{-0.4f, -0.9f, 0.8f, 0.9f};

unsigned playEffect(const char* file) { return AudioEngine::getInstance()->playEffect(file); }

} // namespace

// Returns true for each of the three table tools even when the drop misses, so true means the tool
// was recognised, not that it worked. False is left for a tool that is none of them.
bool LQT_CleaningTheRoomScene::dropTableTool(KVTouchableSprite* tool) {
    if (tool == scrubTool) {
        if (!hitsArrow(tool, kScrub)) return true;
        accept(tool, true);
        runScrub();
        return true;
    }
    if (tool == dryer) {
        // The clamp comes before the hit test so that the band below is measured from the
        // corrected height. It stays in force even if the test then fails.
        Tx_zhzi_honggan_CheckScope();
        // runDryer uses wetPatch without checking it, so this test must stay ahead of that call.
        if (!wetPatch || !targetArrow || !targetArrow->getParent()) return true;
        const Vec2 p = positionIn(dryer, targetArrow->getParent());
        // The band starts at the dryer's point p, kDryerBandBelow lower, and reaches right by
        // kDryerReach times the dryer's width. Any overlap with the wet patch counts as a hit.
        const Rect band(p.x, p.y - kDryerBandBelow, kDryerReach * dryer->getContentSize().width, kDryerBandHeight);
        if (!band.intersectsRect(wetPatch->getBoundingBox())) return true;
        accept(tool, true);
        runDryer();
        return true;
    }
    if (tool != cloth) return false;
    if (!closeUpBoard) return true;
    const int hit = firstHit(tableMarks, positionIn(cloth, closeUpBoard), nullptr);
    if (hit < 0) return true;
    // Holds a reference of its own, because takePiece works on the list the mark came from and
    // runCloth still needs the sprite afterwards.
    RefPtr<Sprite> mark(tableMarks.at(static_cast<size_t>(hit)));
    accept(cloth, false);
    const bool last = takePiece(tableMarks, tableMarkArrows, static_cast<size_t>(hit));
    if (last) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    runCloth(mark.get(), last);
    return true;
}

void LQT_CleaningTheRoomScene::runScrub() {
    // Without a spill the scrub tool wipes where it stands, with a width of 0 adding no offset.
    const Vec2 s = tableSpill ? positionIn(tableSpill, scrubTool->getParent()) : scrubTool->getPosition();
    const float sw = tableSpill ? tableSpill->getContentSize().width : 0;
    scrubTool->runAction(Sequence::create(MoveTo::create(kOntoSpill, Vec2(s.x + sw / 2, s.y)),
                                          MoveBy::create(kWipe, Vec2(-kWipeBy, 0)),
                                          MoveTo::create(kReturnHome, homeOf(scrubTool)),
                                          CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    // If the patch can't be made, wetPatch stays null and later dryer drops end at the check in
    // dropTableTool.
    if (!closeUpBoard || !(wetPatch = addPiece(kWetPatch))) return;
    wetPatch->setOpacity(0);
    wetPatch->runAction(Sequence::create(DelayTime::create(kWetPatchWait), FadeIn::create(kWetPatchIn), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_zhzi_honggan_CheckScope() {
    if (!dryer) return;
    // At this height an unscaled, upright dryer has its lower edge at y 0 of its parent: height
    // 200 with anchor 0.9 gives 180, so a dryer at 230 is pulled down to 180. Lower positions are
    // left alone.
    const float highest = dryer->getContentSize().height * dryer->getAnchorPoint().y;
    if (dryer->getPositionY() > highest) dryer->setPositionY(highest);
}

void LQT_CleaningTheRoomScene::runDryer() {
    const Vec2 q = positionIn(wetPatch, dryer->getParent());
    const float pw = wetPatch->getContentSize().width;
    // With the patch at x 300 and 100 wide, the dryer goes to 400, sweeps to 300, 400 and 300,
    // then ends at 250 before it returns.
    dryer->runAction(Sequence::create(MoveTo::create(kOntoPatch, Vec2(q.x + pw, q.y)),
                                      MoveBy::create(kBlow, Vec2(-pw, 0)), MoveBy::create(kBlow, Vec2(pw, 0)),
                                      MoveBy::create(kBlow, Vec2(-pw, 0)),
                                      MoveBy::create(kLastBlow, Vec2(-pw / 2, 0)),
                                      CallFunc::create([this] { Tx_zhzi_honggan_EndCallback(); }),
                                      MoveTo::create(kReturnHome, homeOf(dryer)),
                                      CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    if (tableSpill) tableSpill->removeFromParent();
    tableSpill = nullptr;
    wetPatch->runAction(Sequence::create(DelayTime::create(kWetPatchWait), FadeOut::create(kWetPatchOut), nullptr));
    // The first sound starts here and the timer adds the repeats. Each repeat overwrites
    // dryerSoundId, so the end callback stops the latest one.
    dryerSoundId = playEffect(kBlowSound);
    schedule([this](float dt) { Sound_chuifengji_Callback(dt); }, kBlowSoundEvery, kDryerSoundTimer);
    // The wind is a child of the dryer and so follows its sweeps. If its picture fails to load,
    // the drying runs on without it.
    if ((windSprite = Sprite::create(kWind[0]))) {
        windSprite->setAnchorPoint(kWindAnchor);
        dryer->addChild(windSprite);
        windSprite->setPosition(kWindAt);
        Animation* blow = Animation::create();
        for (const char* frame : kWind) blow->addSpriteFrameWithFile(frame);
        blow->setDelayPerUnit(kWindFrame);
        windSprite->runAction(RepeatForever::create(Animate::create(blow)));
    }
}

void LQT_CleaningTheRoomScene::Sound_chuifengji_Callback(float) { dryerSoundId = playEffect(kBlowSound); }

// Each part copes with having nothing to stop: a null windSprite is skipped, and a sound id of 0
// counts as no sound.
void LQT_CleaningTheRoomScene::Tx_zhzi_honggan_EndCallback() {
    if (windSprite) {
        windSprite->setVisible(false);
        windSprite->removeFromParent();
        windSprite = nullptr;
    }
    unschedule(kDryerSoundTimer);
    if (dryerSoundId) AudioEngine::getInstance()->stopEffect(dryerSoundId);
    dryerSoundId = 0;
}

void LQT_CleaningTheRoomScene::runCloth(Sprite* mark, bool last) {
    const Vec2 m = positionIn(mark, cloth->getParent());
    const float mw = mark->getContentSize().width;
    // The wait sits between the arrival home and the hand-back, and is 0 except after the last
    // mark.
    FiniteTimeAction* wait = DelayTime::create(last ? kLastMarkWait : 0);
    // For a mark at x 200 and 80 wide, the cloth lands at 240, strokes to 280, then goes back by
    // kClothBack times 80.
    cloth->runAction(Sequence::create(MoveTo::create(kOntoMark, Vec2(m.x + mw / 2, m.y)),
                                      MoveBy::create(kClothStroke, Vec2(mw / 2, 0)),
                                      MoveBy::create(kClothStroke, Vec2(-kClothBack * mw, 0)),
                                      MoveTo::create(kReturnHome, homeOf(cloth)), wait,
                                      CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    if (last) scheduleOnce([this](float dt) { CleaningTheRoomCompletedEffect(dt); }, kTableStars, kStarTimer);
    mark->runAction(Sequence::create(DelayTime::create(kMarkWait), FadeOut::create(kMarkFade), nullptr));
}
