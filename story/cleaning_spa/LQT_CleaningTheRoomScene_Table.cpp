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
#include "ui/KVTouchableSprite.h"

using namespace engine;

namespace {

constexpr LQT_CleaningTheRoomScene::Probe kScrub{-0.4f, -0.9f, 0.8f, 0.9f};
constexpr float kDryerSoundEvery = 3.0f;

} // namespace

bool LQT_CleaningTheRoomScene::dropTableTool(KVTouchableSprite* tool) {
    if (tool == scrubTool) {
        if (!hitsArrow(tool, kScrub)) return true;
        accept(tool, true);
        runScrub();
        return true;
    }
    if (tool == dryer) {
        Tx_zhzi_honggan_CheckScope();
        if (!wetPatch || !targetArrow || !targetArrow->getParent()) return true;
        // The dryer's band: from its anchor 0.9 of its width to the right, 100 below to 100 above.
        const Vec2 p = positionIn(dryer, targetArrow->getParent());
        const Rect band(p.x, p.y - 100, 0.9f * dryer->getContentSize().width, 200);
        if (!band.intersectsRect(wetPatch->getBoundingBox())) return true;
        accept(tool, true);
        runDryer();
        return true;
    }
    if (tool != cloth) return false;
    if (!closeUpBoard) return true;
    const int hit = firstHit(tableMarks, positionIn(cloth, closeUpBoard), nullptr);
    if (hit < 0) return true;
    RefPtr<Sprite> mark(tableMarks.at(static_cast<size_t>(hit)));
    accept(cloth, false);
    const bool last = takePiece(tableMarks, tableMarkArrows, static_cast<size_t>(hit));
    if (last) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    runCloth(mark.get(), last);
    return true;
}

void LQT_CleaningTheRoomScene::runScrub() {
    const Vec2 s = tableSpill ? positionIn(tableSpill, scrubTool->getParent()) : scrubTool->getPosition();
    const float sw = tableSpill ? tableSpill->getContentSize().width : 0;
    scrubTool->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(s.x + sw / 2, s.y)),
                                          MoveBy::create(0.3f, Vec2(-140, 0)), MoveTo::create(0.2f, homeOf(scrubTool)),
                                          CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    if (!closeUpBoard || !(wetPatch = Sprite::create("shoushi_problem_dq_2.png"))) return;
    closeUpBoard->addChild(wetPatch, 2);
    wetPatch->setPosition(300, closeUpBoard->getContentSize().height - 397);
    wetPatch->setOpacity(0);
    wetPatch->runAction(Sequence::create(DelayTime::create(0.1f), FadeIn::create(0.3f), nullptr));
}

void LQT_CleaningTheRoomScene::Tx_zhzi_honggan_CheckScope() {
    if (!dryer) return;
    const float highest = dryer->getContentSize().height * dryer->getAnchorPoint().y;
    if (dryer->getPositionY() > highest) dryer->setPositionY(highest);
}

void LQT_CleaningTheRoomScene::runDryer() {
    const Vec2 q = positionIn(wetPatch, dryer->getParent());
    const float pw = wetPatch->getContentSize().width;
    dryer->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(q.x + pw, q.y)), MoveBy::create(0.3f, Vec2(-pw, 0)),
                                      MoveBy::create(0.3f, Vec2(pw, 0)), MoveBy::create(0.3f, Vec2(-pw, 0)),
                                      MoveBy::create(0.2f, Vec2(-pw / 2, 0)),
                                      CallFunc::create([this] { Tx_zhzi_honggan_EndCallback(); }),
                                      MoveTo::create(0.2f, homeOf(dryer)),
                                      CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    if (tableSpill) tableSpill->removeFromParent();
    tableSpill = nullptr;
    wetPatch->runAction(Sequence::create(DelayTime::create(0.1f), FadeOut::create(1.1f), nullptr));
    dryerSoundId = AudioEngine::getInstance()->playEffect("chuifeng.mp3", false, 1.0f, 0.0f, 1.0f);
    schedule([this](float dt) { Sound_chuifengji_Callback(dt); }, kDryerSoundEvery, kDryerSoundTimer);
    if ((windSprite = Sprite::create("feng1.png"))) {
        windSprite->setAnchorPoint(Vec2(1, 0.5f));
        dryer->addChild(windSprite);
        windSprite->setPosition(28, 570);
        Animation* blow = Animation::create();
        blow->addSpriteFrameWithFile("feng1.png");
        blow->addSpriteFrameWithFile("feng2.png");
        blow->setDelayPerUnit(0.1f);
        windSprite->runAction(RepeatForever::create(Animate::create(blow)));
    }
}

void LQT_CleaningTheRoomScene::Sound_chuifengji_Callback(float) {
    dryerSoundId = AudioEngine::getInstance()->playEffect("chuifeng.mp3", false, 1.0f, 0.0f, 1.0f);
}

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
    FiniteTimeAction* wait = last ? static_cast<FiniteTimeAction*>(DelayTime::create(1.0f)) : DelayTime::create(0);
    cloth->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(m.x + mw / 2, m.y)), MoveBy::create(0.2f, Vec2(mw / 2, 0)),
                                      MoveBy::create(0.2f, Vec2(-1.2f * mw, 0)), MoveTo::create(0.2f, homeOf(cloth)), wait,
                                      CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
    if (last) scheduleOnce([this](float dt) { CleaningTheRoomCompletedEffect(dt); }, 0.5f, kStarTimer);
    mark->runAction(Sequence::create(DelayTime::create(0.1f), FadeOut::create(0.5f), nullptr));
}
