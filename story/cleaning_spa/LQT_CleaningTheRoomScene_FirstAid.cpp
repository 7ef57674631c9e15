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
#include "story/navigation/SkeletonReports.h"
#include "ui/KVTouchableSprite.h"
#include "ui/UI_CheerfulBalloon.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

namespace {

constexpr const char* kWalkIn = "SS_0_zou";
constexpr const char* kAidAnimations[] = {"SS_2_zhijin", "SS_3_yaoshui_2", "SS_4_ckt_2"};
constexpr const char* kLotionIcon = "shoushi_xzt_yaoshui_1.png";
constexpr const char* kLotionIconHeld = "shoushi_xzt_yaoshui_2.png";
constexpr int kAidCount = 3;

} // namespace

Vec2 LQT_CleaningTheRoomScene::girlBone() const {
    const auto* bone = girlSkeleton ? girlSkeleton->findBone("girl") : nullptr;
    return bone ? Vec2(bone->getWorldX(), bone->getWorldY()) : Vec2();
}

Sprite* LQT_CleaningTheRoomScene::getAidIcon(int index) const {
    switch (index) {
    case 0: return tissueIcon;
    case 1: return lotionIcon;
    case 2: return bandAidIcon;
    default: return nullptr;
    }
}

void LQT_CleaningTheRoomScene::Cleaning_AllEnd() {
    if (LayerColor* veil = LayerColor::create(Color4B(255, 255, 255, 255), winSize.width, winSize.height)) {
        veil->setOpacity(0);
        veil->runAction(FadeTo::create(0.2f, 100));
        veil->setPosition(0, kSizeDevice.height - kSizeDevice.width * winSize.height / winSize.width);
        homeLayer->addChild(veil, 100);
    }
    girlSkeleton = SkeletonAnimation::createWithFile("Skeletal_animation/PillowFight/PillowFight.json",
                                                     "Skeletal_animation/PillowFight/PillowFight.atlas", 0.8f);
    if (girlSkeleton) {
        homeLayer->addChild(girlSkeleton, 101);
        girlSkeleton->setSkin("renwu1");
        girlSkeleton->setPosition(winSize.width * 0.5f, 250);
        routeSkeletonReports(girlSkeleton, this);
        girlSkeleton->scheduleUpdate();
        girlSkeleton->setAnimation(0, kWalkIn, false);
        girlSkeleton->update(0);
        if ((aidTarget = LayerColor::create(Color4B(100, 100, 100, 0), 250, 350))) {
            const Vec2 b = girlBone();
            girlSkeleton->addChild(aidTarget);
            aidTarget->setPosition(b.x - 600, b.y - 100);
            aidTarget->setAnchorPoint(Vec2(0.5f, 0.5f));
        }
    } else {
        log("LQT_CleaningTheRoomScene: the girl could not be loaded");
    }
    intTools();
}

void LQT_CleaningTheRoomScene::intTools() {
    aidArray.clear();
    aidHomes.clear();
    if (Sprite* desk = Sprite::create("ui_zhuoban_shoushi.png")) {
        deskLayer->addChild(desk, 102);
        desk->setAnchorPoint(Vec2(0.5f, 0));
        desk->setPosition(winSize.width / 2, 0);
        if (desk->getContentSize().width > 0) desk->setScaleX(winSize.width / desk->getContentSize().width);
    }
    struct AidRow {
        const char* icon;
        const char* picture;
        float x;
        Sprite** iconField;
        KVTouchableSprite** field;
    };
    const AidRow rows[kAidCount] = {{"shoushi_xzt_zhijin.png", "ws_tool_zj.png", 0.25f, &tissueIcon, &tissue},
                                    {kLotionIcon, "tool_yaoshui_1.png", 0.5f, &lotionIcon, &lotion},
                                    {"shoushi_xzt_ckt.png", "tool_ckt.png", 0.8f, &bandAidIcon, &bandAid}};
    for (const AidRow& row : rows) {
        Sprite* icon = Sprite::create(row.icon);
        *row.iconField = icon;
        float y = 0;
        if (icon) {
            y = icon->getContentSize().height * 0.55f;
            deskLayer->addChild(icon, 103);
            icon->setPosition(winSize.width * row.x, y);
        }
        KVTouchableSprite* picture = KVTouchableSprite::create(row.picture);
        *row.field = picture;
        if (!picture) {
            log("LQT_CleaningTheRoomScene: the aid %s has no picture", row.picture);
            continue;
        }
        picture->setDelegate(this);
        deskLayer->addChild(picture, 104);
        picture->setTouchEnabled(false);
        picture->setPosition(winSize.width * row.x, y);
        aidHomes.push_back(picture->getPosition());
        aidArray.pushBack(picture);
        picture->setOpacity(0);
    }
    for (Sprite* icon : {tissueIcon, lotionIcon, bandAidIcon})
        if (icon) icon->setColor(Color3B(50, 50, 50));
    aidDone.assign(aidArray.size(), false);
}

void LQT_CleaningTheRoomScene::SkeletonAnimationCompleteListener(int track, int) {
    spine::TrackEntry* entry = girlSkeleton ? girlSkeleton->getCurrent(track) : nullptr;
    if (!entry) return;
    const std::string name = entry->getAnimationName();
    if (name == kWalkIn) {
        if (tissueIcon) {
            tissueIcon->setColor(Color3B(255, 255, 255));
            playToolAnimation(tissueIcon);
        }
        if (tissue) tissue->setTouchEnabled(true);
        if (!aidTip && (aidTip = Sprite::create("ui_jt_0.png"))) {
            const Vec2 b = girlBone();
            girlSkeleton->addChild(aidTip, 6);
            aidTip->setAnchorPoint(Vec2(0, 0));
            aidTip->setPosition(b.x + 50, b.y + 100);
            aidTip->setOpacity(100);
            blinkFrom(aidTip, 100);
        }
        return;
    }
    KVTouchableSprite* pictures[kAidCount] = {tissue, lotion, bandAid};
    for (int i = 0; i < kAidCount; ++i) {
        if (name != kAidAnimations[i] || !pictures[i]) continue;
        const Vec2 home = currentAidIndex >= 0 && static_cast<size_t>(currentAidIndex) < aidHomes.size()
                              ? aidHomes[static_cast<size_t>(currentAidIndex)]
                              : pictures[i]->getPosition();
        pictures[i]->runAction(Sequence::create(MoveTo::create(0, home),
                                                CallFuncN::create([this](Node* n) { toolMoveBackDesk(n); }), nullptr));
    }
}

static int aidIndexIn(const RefVector<KVTouchableSprite>& aids, const Node* sprite) {
    for (size_t i = 0; i < aids.size(); ++i)
        if (aids.at(i) == sprite) return static_cast<int>(i);
    return -1;
}

void LQT_CleaningTheRoomScene::showToolTip(KVTouchableSprite* sprite) {
    const int i = aidIndexIn(aidArray, sprite);
    if (i < 0) return;
    sprite->setOpacity(255);
    if (Sprite* icon = getAidIcon(i)) {
        icon->stopAllActions();
        icon->setScale(1.0f);
        if (icon == lotionIcon) icon->setTexture(kLotionIconHeld);
    }
    if (aidTip) aidTip->setVisible(true);
}

void LQT_CleaningTheRoomScene::hiddenToolTip(KVTouchableSprite*) {
    if (aidTip) aidTip->setVisible(false);
}

void LQT_CleaningTheRoomScene::aidDrop(KVTouchableSprite* sprite) {
    const int i = aidIndexIn(aidArray, sprite);
    if (i < 0 || !aidTarget || !aidTarget->getParent()) return;
    if (!aidTarget->getBoundingBox().containsPoint(positionIn(sprite, aidTarget->getParent()))) return;
    currentAidIndex = i;
    sprite->setTouchEnabled(false);
    sprite->setVisible(false);
    if (aidTip) aidTip->setVisible(false);
    girlSkeleton->clearTracks();
    girlSkeleton->setToSetupPose();
    girlSkeleton->setAnimation(0, kAidAnimations[i], false);
    girlSkeleton->update(0);
    aidDone[static_cast<size_t>(i)] = true;
}

void LQT_CleaningTheRoomScene::aidReturn(KVTouchableSprite* sprite) {
    const int i = aidIndexIn(aidArray, sprite);
    if (i < 0) return;
    hiddenToolTip(sprite);
    sprite->setTouchEnabled(false);
    sprite->runAction(Sequence::create(MoveTo::create(0.2f, aidHomes[static_cast<size_t>(i)]),
                                       CallFuncN::create([this](Node* n) { toolMoveBackDesk(n); }), nullptr));
}

void LQT_CleaningTheRoomScene::toolMoveBackDesk(Node* node) {
    currentAidIndex = -1;
    auto* sprite = dynamic_cast<KVTouchableSprite*>(node);
    const int i = aidIndexIn(aidArray, node);
    if (!sprite || i < 0) return;
    if (sprite->getParent()) sprite->getParent()->reorderChild(sprite, 2);
    if (!aidDone[static_cast<size_t>(i)]) {
        sprite->setTouchEnabled(true);
        sprite->setOpacity(0);
        if (i == 1 && lotionIcon) lotionIcon->setTexture(kLotionIcon);
        return;
    }
    sprite->setTouchEnabled(false);
    if (static_cast<size_t>(i) + 1 >= aidArray.size()) {
        UI_CheerfulBalloon* balloons = UI_CheerfulBalloon::create();
        Scene* running = Director::getInstance()->getRunningScene();
        if (!balloons || !running) return;
        balloons->setCheerfulBalloonDelegate(this);
        running->addChild(balloons, 160);
        return;
    }
    KVTouchableSprite* next = aidArray.at(static_cast<size_t>(i) + 1);
    next->setTouchEnabled(true);
    next->setColor(Color3B(255, 255, 255));
    next->setScale(1.0f);
    if (Sprite* icon = getAidIcon(i + 1)) {
        icon->setScale(1.0f);
        icon->setColor(Color3B(255, 255, 255));
        playToolAnimation(icon);
    }
}
