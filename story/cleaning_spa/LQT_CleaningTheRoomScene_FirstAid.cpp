// The first aid after the third spot: the white veil, the girl walking in, the desk with its
// three aids (tissue, lotion, band-aid) dragged onto her in turn, and the balloons after the last.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/Bone.h"
#include "engine/spine/SkeletonAnimation.h"
#include "services/SizeDevice.h"
#include "story/cleaning_spa/CleaningRoomLayout.h"
#include "story/navigation/SkeletonReports.h"
#include "ui/KVTouchableSprite.h"
#include "ui/UI_CheerfulBalloon.h"

using namespace engine;
using namespace room_layout;
using engine::spine::SkeletonAnimation;

// Gives the bone's position in the skeleton's own space, which suits children of girlSkeleton. It
// reflects the pose last applied, and it is zero when the girl or the bone is missing.
Vec2 LQT_CleaningTheRoomScene::girlBone() const {
    const auto* bone = girlSkeleton ? girlSkeleton->findBone(kGirlBone) : nullptr;
    return bone ? Vec2(bone->getWorldX(), bone->getWorldY()) : Vec2();
}

// The numbering follows the rows that intTools builds: 0 tissue, 1 lotion, 2 band-aid. Callers
// test for null, which covers both an index out of range and an icon that could not be created.
Sprite* LQT_CleaningTheRoomScene::getAidIcon(int index) const {
    switch (index) {
    case 0: return tissueIcon;
    case 1: return lotionIcon;
    case 2: return bandAidIcon;
    default: return nullptr;
    }
}

// Starts the girl's walk and builds the desk at the same time. The aids stay locked until the
// walk-in animation reports its end.
void LQT_CleaningTheRoomScene::Cleaning_AllEnd() {
    if (LayerColor* veil = LayerColor::create(Color4B(255, 255, 255, 255), winSize.width, winSize.height)) {
        veil->setOpacity(0);
        veil->runAction(FadeTo::create(kVeilFade, kVeilOpacity));
        veil->setPosition(0, kSizeDevice.height - kSizeDevice.width * winSize.height / winSize.width);
        homeLayer->addChild(veil, kVeilZ);
    }
    girlSkeleton = SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, kGirlScale);
    if (girlSkeleton) {
        homeLayer->addChild(girlSkeleton, kGirlZ);
        girlSkeleton->setSkin(kGirlSkin);
        girlSkeleton->setPosition(winSize.width * 0.5f, kGirlY);
        // The reports are routed before the walk-in starts, so that none of its events can come
        // before the route exists.
        routeSkeletonReports(girlSkeleton, this);
        girlSkeleton->scheduleUpdate();
        girlSkeleton->setAnimation(0, kWalkIn, false);
        // Applies the first frame of the walk at once, so that girlBone below reads that pose and
        // not the one from before the animation.
        girlSkeleton->update(0);
        // The drop area for the aids is a child of the girl, so it keeps its place relative to
        // her. Its offset from the bone is worked out once, here, and does not follow the bone
        // afterwards.
        if ((aidTarget = LayerColor::create(kAidTargetColour, kAidTargetSize.width, kAidTargetSize.height))) {
            const Vec2 b = girlBone();
            girlSkeleton->addChild(aidTarget);
            aidTarget->setPosition(b + kAidTargetFromBone);
            aidTarget->setAnchorPoint(Vec2(0.5f, 0.5f));
        }
    } else {
        log("LQT_CleaningTheRoomScene: the girl could not be loaded");
    }
    intTools();
}

// Sets up each aid as two sprites in one place: an icon that is seen and a draggable picture that
// is transparent until it is picked up. All icons start grey and all pictures untouchable.
void LQT_CleaningTheRoomScene::intTools() {
    aidArray.clear();
    aidHomes.clear();
    if (Sprite* desk = Sprite::create(kDesk)) {
        deskLayer->addChild(desk, kAidDeskZ);
        desk->setAnchorPoint(Vec2(0.5f, 0));
        desk->setPosition(winSize.width / 2, 0);
        if (desk->getContentSize().width > 0) desk->setScaleX(winSize.width / desk->getContentSize().width);
    }
    // These arrays of field addresses let one loop fill the six fields. Their order has to match
    // the rows of kAids.
    Sprite** iconFields[kAidCount] = {&tissueIcon, &lotionIcon, &bandAidIcon};
    KVTouchableSprite** fields[kAidCount] = {&tissue, &lotion, &bandAid};
    for (int i = 0; i < kAidCount; ++i) {
        const Aid& row = kAids[i];
        Sprite* icon = Sprite::create(row.icon);
        *iconFields[i] = icon;
        // The picture takes over the icon's height so that it lies exactly on it; without an icon
        // both fall back to y = 0.
        float y = 0;
        if (icon) {
            y = icon->getContentSize().height * kAidIconY;
            deskLayer->addChild(icon, kAidIconZ);
            icon->setPosition(winSize.width * row.xShare, y);
        }
        KVTouchableSprite* picture = KVTouchableSprite::create(row.picture);
        *fields[i] = picture;
        // An aid without a picture gets neither a home nor a place in aidArray, which keeps those
        // two lists the same length.
        if (!picture) {
            log("LQT_CleaningTheRoomScene: the aid %s has no picture", row.picture);
            continue;
        }
        picture->setDelegate(this);
        deskLayer->addChild(picture, kAidZ);
        picture->setTouchEnabled(false);
        picture->setPosition(winSize.width * row.xShare, y);
        aidHomes.push_back(picture->getPosition());
        aidArray.pushBack(picture);
        // Transparent but present: the player sees the icon and drags the picture, which
        // showToolTip makes opaque.
        picture->setOpacity(0);
    }
    for (Sprite* icon : {tissueIcon, lotionIcon, bandAidIcon})
        if (icon) icon->setColor(kGrey);
    // Sized only after the loop, when the number of aids that were really created is known.
    aidDone.assign(aidArray.size(), false);
}

// Handles two kinds of ended animation, told apart by name. The end of the walk-in unlocks the
// tissue, and the end of an aid's animation sends that aid home, where toolMoveBackDesk unlocks
// the next one.
void LQT_CleaningTheRoomScene::SkeletonAnimationCompleteListener(int track, int) {
    spine::TrackEntry* entry = girlSkeleton ? girlSkeleton->getCurrent(track) : nullptr;
    if (!entry) return;
    const std::string name = entry->getAnimationName();
    if (name == kWalkIn) {
        if (tissueIcon) {
            tissueIcon->setColor(kFullColour);
            playToolAnimation(tissueIcon);
        }
        if (tissue) tissue->setTouchEnabled(true);
        // The pointer test means the arrow is created only once. It is placed now because the girl
        // has finished walking and the bone is at its final place.
        if (!aidTip && (aidTip = Sprite::create(kArrow))) {
            const Vec2 b = girlBone();
            girlSkeleton->addChild(aidTip, kAidTipZ);
            aidTip->setAnchorPoint(Vec2(0, 0));
            aidTip->setPosition(b + kAidTipFromBone);
            aidTip->setOpacity(kTargetArrowLow);
            blinkFrom(aidTip, kTargetArrowLow);
        }
        return;
    }
    KVTouchableSprite* pictures[kAidCount] = {tissue, lotion, bandAid};
    for (int i = 0; i < kAidCount; ++i) {
        if (name != kAidAnimations[i] || !pictures[i]) continue;
        // currentAidIndex was set by aidDrop and is still valid here, because toolMoveBackDesk
        // clears it only later. If it is out of range, the picture keeps its present position.
        const Vec2 home = currentAidIndex >= 0 && static_cast<size_t>(currentAidIndex) < aidHomes.size()
                              ? aidHomes[static_cast<size_t>(currentAidIndex)]
                              : pictures[i]->getPosition();
        // A move of zero seconds puts the picture home at once. It is still hidden from aidDrop,
        // so the jump is not seen.
        pictures[i]->runAction(Sequence::create(MoveTo::create(0, home),
                                                CallFuncN::create([this](Node* n) { toolMoveBackDesk(n); }), nullptr));
    }
}

// Compares pointers only, and -1 means that the node is not one of the aids. The callers use this
// to ignore other sprites.
static int aidIndexIn(const RefVector<KVTouchableSprite>& aids, const Node* sprite) {
    for (size_t i = 0; i < aids.size(); ++i)
        if (aids.at(i) == sprite) return static_cast<int>(i);
    return -1;
}

// Swaps the roles of icon and picture when an aid is picked up: the picture becomes visible and
// the icon stops pulsing.
void LQT_CleaningTheRoomScene::showToolTip(KVTouchableSprite* sprite) {
    const int i = aidIndexIn(aidArray, sprite);
    if (i < 0) return;
    sprite->setOpacity(255);
    if (Sprite* icon = getAidIcon(i)) {
        icon->stopAllActions();
        // The pulse may have been stopped halfway, so the scale is put back by hand.
        icon->setScale(1.0f);
        // Only the lotion icon has a second picture for while it is held. toolMoveBackDesk
        // restores the first one if the lotion comes back unused.
        if (icon == lotionIcon) icon->setTexture(kLotionIconHeld);
    }
    if (aidTip) aidTip->setVisible(true);
}

void LQT_CleaningTheRoomScene::hiddenToolTip(KVTouchableSprite*) {
    if (aidTip) aidTip->setVisible(false);
}

// Accepts an aid when its position, not its whole rectangle, lies inside aidTarget. The point is
// first converted to the space of the target's parent, because the bounding box is expressed
// there. A miss changes nothing.
void LQT_CleaningTheRoomScene::aidDrop(KVTouchableSprite* sprite) {
    const int i = aidIndexIn(aidArray, sprite);
    if (i < 0 || !aidTarget || !aidTarget->getParent()) return;
    if (!aidTarget->getBoundingBox().containsPoint(positionIn(sprite, aidTarget->getParent()))) return;
    currentAidIndex = i;
    sprite->setTouchEnabled(false);
    sprite->setVisible(false);
    if (aidTip) aidTip->setVisible(false);
    // The old tracks and the pose they left are cleared so that nothing of the previous animation
    // shows through. girlSkeleton needs no test of its own, since aidTarget is created as its
    // child.
    girlSkeleton->clearTracks();
    girlSkeleton->setToSetupPose();
    girlSkeleton->setAnimation(0, kAidAnimations[i], false);
    girlSkeleton->update(0);
    // Set at the drop, before the animation has ended. toolMoveBackDesk reads it to tell a used
    // aid from one that was merely put back.
    aidDone[static_cast<size_t>(i)] = true;
}

void LQT_CleaningTheRoomScene::aidReturn(KVTouchableSprite* sprite) {
    const int i = aidIndexIn(aidArray, sprite);
    if (i < 0) return;
    hiddenToolTip(sprite);
    // Touch stays off during the flight home so the aid cannot be grabbed halfway;
    // toolMoveBackDesk turns it on again for an unused aid.
    sprite->setTouchEnabled(false);
    sprite->runAction(Sequence::create(MoveTo::create(kReturnHome, aidHomes[static_cast<size_t>(i)]),
                                       CallFuncN::create([this](Node* n) { toolMoveBackDesk(n); }), nullptr));
}

// Both ways home end here: an aid put back unused and an aid whose animation is over. Only the
// second moves the sequence on.
void LQT_CleaningTheRoomScene::toolMoveBackDesk(Node* node) {
    currentAidIndex = -1;
    auto* sprite = dynamic_cast<KVTouchableSprite*>(node);
    const int i = aidIndexIn(aidArray, node);
    if (!sprite || i < 0) return;
    if (sprite->getParent()) sprite->getParent()->reorderChild(sprite, kAidBackZ);
    // An unused aid returns to its waiting state, touchable and transparent over its icon, and can
    // be tried again.
    if (!aidDone[static_cast<size_t>(i)]) {
        sprite->setTouchEnabled(true);
        sprite->setOpacity(0);
        if (i == 1 && lotionIcon) lotionIcon->setTexture(kLotionIcon);
        return;
    }
    sprite->setTouchEnabled(false);
    // With three aids, index 2 gives 2 + 1 >= 3 and the balloons appear, while index 0 goes on to
    // unlock index 1.
    if (static_cast<size_t>(i) + 1 >= aidArray.size()) {
        UI_CheerfulBalloon* balloons = UI_CheerfulBalloon::create();
        Scene* running = Director::getInstance()->getRunningScene();
        if (!balloons || !running) return;
        balloons->setCheerfulBalloonDelegate(this);
        running->addChild(balloons, kBalloonZ);
        return;
    }
    // The index is valid because the last aid has already returned above. The picture's opacity is
    // left at zero, so only its icon shows that it is ready.
    KVTouchableSprite* next = aidArray.at(static_cast<size_t>(i) + 1);
    next->setTouchEnabled(true);
    next->setColor(kFullColour);
    next->setScale(1.0f);
    if (Sprite* icon = getAidIcon(i + 1)) {
        icon->setScale(1.0f);
        icon->setColor(kFullColour);
        playToolAnimation(icon);
    }
}
