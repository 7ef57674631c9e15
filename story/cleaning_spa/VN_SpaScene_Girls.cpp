// The spa's row of three girls: their skeletons and arrows, their idle (the idle once, one random
// move, then the idle for good), and the touches on the scene: picking an untreated girl, and
// tapping the placed cucumber slices away.
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "services/GameSharedService.h"
#include "story/cleaning_spa/SpaLayout.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "story/navigation/GirlIdleCycle.h"
#include "story/navigation/SkeletonReports.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMUtilities.h"

using namespace engine;
using namespace spa_layout;
using engine::spine::SkeletonAnimation;

SkeletonAnimation* VN_SpaScene::getGirl(int girl) const {
    return girl >= 1 && girl <= kGirlCount ? girlSkeletons_[static_cast<size_t>(girl - 1)] : nullptr;
}

void VN_SpaScene::initBodyAnimation() {
    girlRowNode_ = Node::create();
    girlRowLayer_->addChild(girlRowNode_);
    for (int g = 1; g <= kGirlCount; ++g) {
        SkeletonAnimation* girl = SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1);
        if (!girl) continue;
        const size_t i = static_cast<size_t>(g - 1);
        girlSkeletons_[i] = girl;
        girl->setSkin(format("renwu%d", g));
        girl->setToSetupPose();
        girlRowNode_->addChild(girl);
        girl->setPosition(winSize_.width / 2 + kGirlDx[i], kGirlY[i]);
        routeSkeletonReports(girl, this);
        girl->setAttachment("rw_top", format("rw%d_top", g));
        girl->setAttachment("rw_up", format("rw%d_up", g));
        girl->updateWorldTransform();
        girl->setAnimation(girl_idle::idleTrack(g), girl_idle::kIdle, false);
        girl->scheduleUpdate();
        girl->update(0);
        addGirlArrow(girl, g);
    }
}

// The bobbing arrow high over the girl's hair; hidden over a girl already treated.
void VN_SpaScene::addGirlArrow(SkeletonAnimation* girl, int g) {
    Sprite* arrow = Sprite::create(kGirlArrow);
    if (!arrow) return;
    Vec2 at;
    if (auto* slot = girl->findSlot(kGirlArrowSlot)) at = Vec2(slot->getBone().getWorldX(), slot->getBone().getWorldY());
    girl->addChild(arrow, kGirlArrowZ, kGirlArrowTag);
    arrow->setAnchorPoint(Vec2(0.5f, 0));
    arrow->setPosition(at.x, at.y + kArrowAboveHair);
    arrow->setOpacity(kGirlArrowOpacity);
    bob(arrow);
    if (game()->getIsBodySpa(g)) arrow->setVisible(false);
}

// Each girl plays the idle once, one random move (or none, one time in twelve), then the idle
// for good.
void VN_SpaScene::SkeletonAnimationEndListener(int track) {
    girl_idle::continueAfter(track, kGirlCount, [this](int g) { return getGirl(g); }, [] {
        const int draw = Random::instance().nextInt(1, kIdleDrawHigh);
        for (int move = 1; move <= girl_idle::kMoveCount; ++move)
            if (draw <= kMoveDrawLimits[move - 1]) return move;
        return 0;
    });
}

void VN_SpaScene::SkeletonAnimationCompleteListener(int, int) {}
void VN_SpaScene::SkeletonAnimationEventListener(int, const engine::spine::Event*) {}

bool VN_SpaScene::onTouchBegan(Touch* touch, Event*) {
    if (!isTreating_ && girlRowNode_) pickGirlAt(RMUtilities::getPointInParentNode(touch, girlRowNode_));
    if (spaFrame_) tapSliceAt(RMUtilities::getPointInParentNode(touch, spaFrame_));
    return true;
}

// The first girl whose box holds the point (girl 1 before 2 before 3); an untreated one is
// marked and her close-up opens.
void VN_SpaScene::pickGirlAt(const Vec2& point) {
    for (int g = 1; g <= kGirlCount; ++g) {
        SkeletonAnimation* girl = getGirl(g);
        if (!girl || !girl->getBoundingBox().containsPoint(point)) continue;
        pickedGirl_ = g;
        if (!game()->getIsBodySpa(g)) {
            game()->setIsBodySpa(true, g);
            isTreating_ = true;
            initTool();
            initBody();
            if (doneItem_ && doneItem_->isVisible()) doneItem_->setVisible(false);
        }
        return;
    }
}

// With both slices on the eyes, a tap takes one away; the first tap's busy flag holds off
// another until that slice has gone.
void VN_SpaScene::tapSliceAt(const Vec2& point) {
    for (KVTouchableSprite* slice : {cucumberSlice1_, cucumberSlice2_}) {
        if (!isTreating_ || !slice || cucumberStage_ != 2 || toolBusy_[kCucumber]) continue;
        if (!slice->getBoundingBox().containsPoint(point)) continue;
        toolBusy_[kCucumber] = true;
        ++cucumberTaps_;
        slice->runAction(Sequence::create(JumpBy::create(kTapHop, kTapHopBy, kTapHopHeight, 1), FadeOut::create(kTapFade),
                                          CallFuncN::create([this](Node* n) { afterMoveToolCallBack(n); }), nullptr));
        HomeChangePrompt(0, slice->getChildByTag(kMarkerTag));
    }
}
