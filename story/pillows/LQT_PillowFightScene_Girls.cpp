// The girls' attack cycle: making the three girls, stepping in, the throw and its pillow,
// stepping out and coming back after a random pause, the hit test and the hit.
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/pillows/LQT_PillowFightScene.h"
#include "ui/RMUtilities.h"

using namespace engine;
using namespace pillow_fight;
using engine::spine::SkeletonAnimation;

namespace {

// Each girl's listeners reach her own members of the family.
using Fight = LQT_PillowFightScene;
// Index n - 1 holds girl n's member in every table here, as slot() computes it, so the entries
// must stay in girl order; swapping two would send one girl's callbacks to another.
constexpr void (Fight::*kStart[])(int) = {&Fight::G1_SkeletonAnimationStartListener,
                                          &Fight::G2_SkeletonAnimationStartListener,
                                          &Fight::G3_SkeletonAnimationStartListener};
// Both these and the start listeners have empty bodies in the class; the cycle is driven by the
// complete and event listeners alone.
constexpr void (Fight::*kEnd[])(int) = {&Fight::G1_SkeletonAnimationEndListener,
                                        &Fight::G2_SkeletonAnimationEndListener,
                                        &Fight::G3_SkeletonAnimationEndListener};
constexpr void (Fight::*kComplete[])(int, int) = {&Fight::G1_SkeletonAnimationCompleteListener,
                                                  &Fight::G2_SkeletonAnimationCompleteListener,
                                                  &Fight::G3_SkeletonAnimationCompleteListener};
constexpr void (Fight::*kEvent[])(int, const spine::Event*) = {&Fight::G1_SkeletonAnimationEventListener,
                                                               &Fight::G2_SkeletonAnimationEventListener,
                                                               &Fight::G3_SkeletonAnimationEventListener};
// The float is the elapsed time a scheduled callback receives. Both families ignore it, which is
// why makeGirl can call G1_Entrance with 0.
constexpr void (Fight::*kEntrance[])(float) = {&Fight::G1_Entrance, &Fight::G2_Entrance, &Fight::G3_Entrance};
constexpr void (Fight::*kThrowOut[])(float) = {&Fight::G1_ThrowOut, &Fight::G2_ThrowOut, &Fight::G3_ThrowOut};
constexpr void (Fight::*kEntranceEnd[])() = {&Fight::G1_EntranceEndCallback, &Fight::G2_EntranceEndCallback,
                                             &Fight::G3_EntranceEndCallback};
constexpr void (Fight::*kExeunt[])() = {&Fight::G1_Exeunt, &Fight::G2_Exeunt, &Fight::G3_Exeunt};
// In spite of their names these run as the first action of the step out, not at its end; kEndClear
// holds the ones that run last.
constexpr void (Fight::*kExeuntStart[])() = {&Fight::G1_ExeuntEndCallback, &Fight::G2_ExeuntEndCallback,
                                             &Fight::G3_ExeuntEndCallback};
constexpr void (Fight::*kEndClear[])() = {&Fight::G1_EndClear, &Fight::G2_EndClear, &Fight::G3_EndClear};
constexpr void (Fight::*kLanded[])(Node*) = {&Fight::G1_GirlsPillowHitMy, &Fight::G2_GirlsPillowHitMy,
                                             &Fight::G3_GirlsPillowHitMy};

// One key per girl and per purpose, so cancelling one girl's pending entrance or throw leaves the
// other girls' timers alone.
constexpr const char* kEntranceKeys[] = {"G1_Entrance", "G2_Entrance", "G3_Entrance"};
constexpr const char* kThrowKeys[] = {"G1_ThrowOut", "G2_ThrowOut", "G3_ThrowOut"};

// Valid only for 1 to 3: girl 3 gives index 2, but girl 0 would wrap round to a huge size_t.
// Callers that take a number from outside test isGirl first.
size_t slot(int girl) { return static_cast<size_t>(girl - 1); }
bool isGirl(int girl) { return girl >= 1 && girl <= kGirlCount; }

// The name of the animation now on the track; "" when it is empty.
std::string currentName(SkeletonAnimation* skeleton, int track) {
    const auto* entry = skeleton ? skeleton->getCurrent(track) : nullptr;
    return entry ? entry->getAnimationName() : "";
}

} // namespace

const char* LQT_PillowFightScene::entranceKey(int girl) { return isGirl(girl) ? kEntranceKeys[slot(girl)] : ""; }
const char* LQT_PillowFightScene::throwKey(int girl) { return isGirl(girl) ? kThrowKeys[slot(girl)] : ""; }

// The largest 31-bit integer, 2147483647, still gives just under 1, and 1073741824 gives 0.5.
// exeuntStart adds the result to the base pause as a part of a second.
double LQT_PillowFightScene::randomFraction() {
    // Exactly the C library's integer over 2^31; the engine's own 0-to-1 draw maps differently.
    return static_cast<double>(random_rand()) / 2147483648.0;
}

LQT_PillowFightScene::Girl* LQT_PillowFightScene::girlAt(int girl) {
    return isGirl(girl) ? &girls_[slot(girl)] : nullptr;
}
const LQT_PillowFightScene::Girl* LQT_PillowFightScene::girlAt(int girl) const {
    return isGirl(girl) ? &girls_[slot(girl)] : nullptr;
}
SkeletonAnimation* LQT_PillowFightScene::getGirl(int girl) const {
    return isGirl(girl) ? girls_[slot(girl)].skeleton : nullptr;
}
LayerColor* LQT_PillowFightScene::getHitBox(int girl) const {
    return isGirl(girl) ? girls_[slot(girl)].hitBox : nullptr;
}
bool LQT_PillowFightScene::isOnStage(int girl) const { return isGirl(girl) && girls_[slot(girl)].onStage; }
bool LQT_PillowFightScene::isThrowing(int girl) const { return isGirl(girl) && girls_[slot(girl)].throwing; }

// Worked out anew at each call from the window size and the two props' heights, so a step in or
// out uses the values current when its move is created.
GirlPlaces LQT_PillowFightScene::placesOf(int girl) const {
    return girlPlaces(girl, winSize_, propY(propBx_), propY(propClz_));
}

// --- making the girls -------------------------------------------------------------------------

void LQT_PillowFightScene::InitGirlsSkeleton() {
    makeGirl(1);
    if (tutorialDone_) InitGirlsSkeleton23();
}

// Calling this again is harmless, because makeGirl leaves a girl who already has a skeleton
// untouched.
void LQT_PillowFightScene::InitGirlsSkeleton23() {
    makeGirl(2);
    makeGirl(3);
}

// The order matters: the skeleton is stored and placed off stage first, because the entrance reads
// it from girls_ and moves it from wherever it stands. The listeners are attached before any
// animation starts, so none of its callbacks is missed.
void LQT_PillowFightScene::makeGirl(int girl) {
    Girl& g = girls_[slot(girl)];
    if (g.skeleton) return;  // made once
    const GirlConstants& c = girlConstants(girl);
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, c.loadScale);
    // On a failed load her slot stays null and no entrance is scheduled, so she simply takes no
    // part in the fight.
    if (!skeleton) return;
    g.skeleton = skeleton;
    contentLayer_->addChild(skeleton, c.zOrder);
    skeleton->setSkin(c.skin);
    skeleton->setPosition(placesOf(girl).offStage);
    if (c.mirrored) skeleton->setScaleX(-1);

    const size_t i = slot(girl);
    skeleton->setStartListener([this, f = kStart[i]](int track) { (this->*f)(track); });
    skeleton->setEndListener([this, f = kEnd[i]](int track) { (this->*f)(track); });
    skeleton->setCompleteListener([this, f = kComplete[i]](int track, int loops) { (this->*f)(track, loops); });
    skeleton->setEventListener(
        [this, f = kEvent[i]](int track, const spine::Event* event) { (this->*f)(track, event); });
    skeleton->scheduleUpdate();

    // Girl 1 enters at once rather than through the scheduler, so that her appearance's first
    // frame is already posed when makeHitBox reads her bone below.
    if (girl == 1) G1_Entrance(0);
    else scheduleOnce([this, f = kEntrance[i]](float dt) { (this->*f)(dt); }, c.firstEntrance, entranceKey(girl));
    makeHitBox(girl);
}

void LQT_PillowFightScene::makeHitBox(int girl) {
    Girl& g = girls_[slot(girl)];
    const GirlConstants& c = girlConstants(girl);
    Vec2 corner = c.hitBoxCorner;
    // Girl 1's box hangs from where her marker bone is at the first frame of her appearance.
    if (c.hitBoxFromBone)
        if (const auto* bone = g.skeleton->findBone(kBoxBone)) corner = corner + Vec2(bone->getWorldX(), bone->getWorldY());
    // Alpha 0 keeps the box invisible; it serves only as a rectangle for touchInHitBox. As a child
    // of the skeleton it moves, and is mirrored, along with her.
    g.hitBox = LayerColor::create(Color4B(100, 100, 100, 0), c.hitBox.width, c.hitBox.height);
    if (!g.hitBox) return;
    g.hitBox->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    g.hitBox->setPosition(corner);
    g.skeleton->addChild(g.hitBox);
}

// --- the cycle --------------------------------------------------------------------------------

void LQT_PillowFightScene::playOnly(int girl, const char* animation) {
    SkeletonAnimation* skeleton = girls_[slot(girl)].skeleton;
    if (!skeleton) return;
    skeleton->clearTracks();
    skeleton->setToSetupPose();
    skeleton->scheduleUpdate();
    skeleton->setAnimation(kTrack, animation, false);
    skeleton->update(0);
    skeleton->setTimeScale(girlConstants(girl).timeScale);
}

// The appearance plays while she moves in. She becomes hittable only when the move ends and
// entranceEnd sets onStage.
void LQT_PillowFightScene::entrance(int girl) {
    SkeletonAnimation* skeleton = girls_[slot(girl)].skeleton;
    if (!skeleton) return;
    playOnly(girl, kAppear);
    skeleton->runAction(Sequence::create(MoveTo::create(kStepTime, placesOf(girl).stage),
                                         CallFunc::create([this, f = kEntranceEnd[slot(girl)]] { (this->*f)(); }),
                                         nullptr));
}

void LQT_PillowFightScene::entranceEnd(int girl) { girls_[slot(girl)].onStage = true; }

void LQT_PillowFightScene::throwOut(int girl) {
    if (!girls_[slot(girl)].skeleton) return;
    playOnly(girl, kThrow);
    // From here taps no longer count on her and the release event is let through. The flag falls
    // again in exeuntStart or, if she is kept from leaving, in pillowLanded.
    girls_[slot(girl)].throwing = true;
}

// This links the steps of the cycle: a completed appearance leads to a throw, a completed hit to
// the score.
void LQT_PillowFightScene::animationCompleted(int girl, int track, int) {
    const Girl& g = girls_[slot(girl)];
    const std::string name = currentName(g.skeleton, track);
    if (girl == 1 && !tutorialDone_) {
        // She waits on stage for the tutorial's tap and throws only after its flash.
        if (!tipShown_ && name == kAppear) {
            // Set before showTip so that the tip appears once only.
            tipShown_ = true;
            showTip();
        }
        // Until the tutorial is done girl 1 goes no further: no throw is scheduled and a completed
        // hit animation does not score.
        return;
    }
    // The step in must have ended by now, so the appearance has to outlast kStepTime; otherwise no
    // throw is scheduled here. Delay 0 puts the throw off to the scheduler instead of replacing
    // the animation inside its own callback.
    if (g.onStage && name == kAppear)
        scheduleOnce([this, f = kThrowOut[slot(girl)]](float dt) { (this->*f)(dt); }, 0, throwKey(girl));
    // This does not ask for onStage, since hitGirl has already cleared it.
    if (name == kHit) scoreHit(girl);
}

// The pillow leaves at the release event inside the throw animation, not when the throw starts, so
// it appears as her hand lets go. The same event from another animation, or while she is not
// throwing, is ignored.
void LQT_PillowFightScene::animationEvent(int girl, int track, const spine::Event* event) {
    const Girl& g = girls_[slot(girl)];
    if (!g.throwing || !event || event->getName() != kReleaseEvent) return;
    if (currentName(g.skeleton, track) != kThrow) return;
    launchPillow(girl);
}

void LQT_PillowFightScene::launchPillow(int girl) {
    const GirlConstants& c = girlConstants(girl);
    SkeletonAnimation* skeleton = girls_[slot(girl)].skeleton;
    // Without its picture the pillow still flies (unseen) and scores, so the cycle goes on.
    Sprite* pillow = Sprite::create(c.pillowPicture);
    if (!pillow) pillow = Sprite::create();
    const auto* bone = skeleton->findBone(kPillowBone);
    // The bone's position is in the skeleton's own space, whereas the pillow lives in the bar
    // layer, so it must be converted. The offset is added afterwards and is therefore not mirrored
    // with the girl.
    Vec2 at = toLayer(skeleton, bone ? Vec2(bone->getWorldX(), bone->getWorldY()) : Vec2::ZERO, barLayer_);
    at.x += c.pillowOffsetX;

    // Each new pillow flies beneath the ones already in the air, above the bar frame.
    barLayer_->addChild(pillow, nextPillowZOrder_);
    // The first pillow gets 1000, the next 999, and so on.
    --nextPillowZOrder_;
    pillow->setScale(c.pillowScale);
    pillow->setRotation(kPillowStartRotation);
    pillow->setPosition(at);

    const long k = random_lrand48();
    // The remainder runs from 0 to spinRange - 1, so spinRange must not be 0. With a range of 100,
    // for example, a draw of 250 adds 50 degrees to the base.
    const float spin = static_cast<float>(kSpinBase + k % c.spinRange);
    const float height = pillow->getContentSize().height;
    // It grows until its height fills the window: it flies at the player.
    const float grow = height > 0 ? winSize_.height / height : c.pillowScale;
    const size_t i = slot(girl);
    // Growing, moving and spinning run together; then the girl starts to leave, and after
    // kLandingDelay the pillow scores. The whole chain runs on the pillow, so stopping its actions
    // early would also leave the girl standing on stage.
    pillow->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(c.flightTime, grow), MoveTo::create(c.flightTime, Vec2(winSize_.width * 0.5f, winSize_.height * 0.5f)),
                      RotateBy::create(c.flightTime, spin), nullptr),
        CallFunc::create([this, f = kExeunt[i]] { (this->*f)(); }), DelayTime::create(kLandingDelay),
        CallFuncN::create([this, f = kLanded[i]](Node* node) { (this->*f)(node); }), nullptr));
}

void LQT_PillowFightScene::exeunt(int girl) {
    // Once the fight is decided nobody leaves her result point, whoever asks.
    if (resultShown_) return;
    SkeletonAnimation* skeleton = girls_[slot(girl)].skeleton;
    if (!skeleton) return;
    const size_t i = slot(girl);
    // The flags fall and the next entrance is scheduled before the move starts, so she cannot be
    // hit on her way out.
    skeleton->runAction(Sequence::create(CallFunc::create([this, f = kExeuntStart[i]] { (this->*f)(); }),
                                         MoveTo::create(kStepTime, placesOf(girl).offStage),
                                         CallFunc::create([this, f = kEndClear[i]] { (this->*f)(); }), nullptr));
}

void LQT_PillowFightScene::exeuntStart(int girl) {
    Girl& g = girls_[slot(girl)];
    g.onStage = false;
    g.throwing = false;
    // The pause counts from the start of the step out, so reentryBase must be longer than
    // kStepTime. Otherwise the new entrance would overlap the leaving move, and endClear would
    // wipe its animation.
    const double delay = girlConstants(girl).reentryBase + randomFraction();
    scheduleOnce([this, f = kEntrance[slot(girl)]](float dt) { (this->*f)(dt); }, static_cast<float>(delay),
                 entranceKey(girl));
}

void LQT_PillowFightScene::endClear(int girl) {
    SkeletonAnimation* skeleton = girls_[slot(girl)].skeleton;
    if (!skeleton) return;
    skeleton->clearTracks();
    skeleton->setToSetupPose();
}

// The pillow is taken away before the score is counted, so it is already gone if this hit decides
// the fight.
void LQT_PillowFightScene::pillowLanded(int girl, Node* pillow) {
    if (pillow) {
        pillow->stopAllActions();
        pillow->removeFromParentAndCleanup(true);
    }
    GirlsByPillowHit();
    // Usually exeuntStart has done this already; it matters when exeunt returned early because the
    // result was showing.
    girls_[slot(girl)].throwing = false;
}

// --- the hit ----------------------------------------------------------------------------------

bool LQT_PillowFightScene::touchInHitBox(int girl, Touch* touch) const {
    const Girl* g = girlAt(girl);
    if (!g || !g->skeleton || !g->hitBox) return false;
    // The point and the box are both in the skeleton's space, so her position and mirroring need
    // no separate handling.
    const Vec2 point = RMUtilities::getPointInParentNode(touch, g->skeleton);
    return g->hitBox->getBoundingBox().containsPoint(point);
}

// She can be hit only between entranceEnd and throwOut.
bool LQT_PillowFightScene::isHittable(int girl, Touch* touch) const {
    // The flags first: a girl who is not on stage may not have been made yet.
    const Girl* g = girlAt(girl);
    if (!g || !g->onStage || g->throwing) return false;
    return touchInHitBox(girl, touch);
}

// Whatever is pending for her must go first, since an entrance or throw firing now would clear the
// track the hit animation plays on.
void LQT_PillowFightScene::hitGirl(int girl) {
    unschedule(entranceKey(girl));
    // A throw already scheduled for the next frame would replace the hit animation, and the
    // hit would never score.
    unschedule(throwKey(girl));
    // With the flag down a second tap during the hit animation finds her not hittable, so one
    // pop-up cannot score twice.
    girls_[slot(girl)].onStage = false;
    MyThrowOutPillow(girl);
}

// It changes no flags and cancels no timers; hitGirl does both before calling it. The score
// follows later, when animationCompleted sees the hit animation finish.
void LQT_PillowFightScene::MyThrowOutPillow(int girl) {
    if (!isGirl(girl)) return;
    playOnly(girl, kHit);
}
