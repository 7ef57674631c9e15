// The dressing itself: tabs that slide a category's garments into the tray, the drag of a
// garment with its drop marker, the put-on, and the garment's way back to the tray.
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/DressingRoomCategories.h"
#include "story/navigation/LQT_DressingRoomScene.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using dressing_room::garmentOfTag;
using dressing_room::kCategories;

namespace {

constexpr int kGarmentZ = 3;
constexpr int kDraggedGarmentZ = 5;
// Every garment but a top hangs a little above its centre.
const Vec2 kGarmentAnchor(0.5f, 0.5104167f);

} // namespace

Vec2 LQT_DressingRoomScene::slotPosition(int index) const {
    return Vec2(winSize_.width / 5 * (static_cast<float>(index) + 0.5f), 0.08f * winSize_.height);
}

void LQT_DressingRoomScene::selectToolMenuItemMenuCallFunc(Ref* sender) {
    auto* tab = dynamic_cast<MenuItemImage*>(sender);
    if (!tab || tab == currentTab_ || isClothingRunning_) return;
    moveOutTool();
    currentTab_ = tab;
    const int c = tab->getTag();
    if (c < 0 || c >= kGarmentCategoryCount) return;
    makeGarments(c);
    for (int i = 0; i < kGarmentsPerCategory; ++i) {
        KVTouchableSprite* garment = garments_[static_cast<size_t>(c)][static_cast<size_t>(i)];
        if (!garment) continue;
        garment->runAction(Sequence::create(MoveTo::create(kSlideTime, slotPosition(i)),
                                            CallFunc::create([garment] { garment->setTouchEnabled(true); }), nullptr));
    }
    isClothingRunning_ = true;
    scheduleOnce([this](float dt) { isClothingRunningCallback(dt); }, kTabBusyTime, "isClothingRunningCallback");
}

void LQT_DressingRoomScene::isClothingRunningCallback(float) { isClothingRunning_ = false; }

// The first opening of a category makes its garments, waiting right of the screen.
void LQT_DressingRoomScene::makeGarments(int c) {
    auto& garments = garments_[static_cast<size_t>(c)];
    if (garments[0]) return;
    const auto& look = kCategories[c];
    for (int i = 0; i < kGarmentsPerCategory; ++i) {
        KVTouchableSprite* garment = KVTouchableSprite::create(format(look.trayFormat, i + 1));
        if (!garment) continue;
        garment->setScale(kGarmentScale);
        garment->setDelegate(this);
        garment->setTouchEnabled(false);
        if (static_cast<GarmentCategory>(c) != GarmentCategory::Top) garment->setAnchorPoint(kGarmentAnchor);
        trayLayer_->addChild(garment, kGarmentZ, look.tagBase + i);
        garment->setPosition(1.5f * winSize_.width, 0.08f * winSize_.height);
        garments[static_cast<size_t>(i)] = garment;
    }
}

// Every garment made so far leaves to the left of the screen; its tab brings it back from there.
void LQT_DressingRoomScene::moveOutTool() {
    for (auto& garments : garments_) {
        for (size_t i = 0; i < garments.size(); ++i) {
            KVTouchableSprite* garment = garments[i];
            if (!garment) continue;
            garment->stopAllActions();
            garment->setTouchEnabled(false);
            garment->runAction(
                MoveTo::create(kSlideTime, Vec2(-1.2f * winSize_.width, slotPosition(static_cast<int>(i)).y)));
        }
    }
}

void LQT_DressingRoomScene::setMenuEnabled(bool enabled) {
    if (leftMenu_) leftMenu_->setEnabled(enabled);
    if (rightMenu_) rightMenu_->setEnabled(enabled);
}

void LQT_DressingRoomScene::showClothingTip(int tag) {
    int c = 0, i = 0;
    if (!tipSprite_ || !skeleton_ || !garmentOfTag(tag, c, i)) return;
    const auto& look = kCategories[c];
    const auto* bone = skeleton_->findBone(look.markerBone);
    if (!bone) return;
    tipSprite_->setPosition(bone->getWorldX() + look.markerDx, bone->getWorldY() + look.markerDy);
    tipSprite_->setVisible(true);
}

void LQT_DressingRoomScene::didStartMovingSprite(KVTouchableSprite* garment) {
    if (isClothingRunning_ || !garment) return;
    garment->setLocalZOrder(kDraggedGarmentZ);
    showClothingTip(garment->getTag());
    setMenuEnabled(false);
    draggedGarment_ = garment;
}

bool LQT_DressingRoomScene::IsDressingOnBody(KVTouchableSprite* garment) const {
    if (!garment || !tipSprite_ || !skeleton_ || !garment->getParent()) return false;
    const Vec2 world = skeleton_->convertToWorldSpace(tipSprite_->getPosition());
    return garment->getBoundingBox().containsPoint(garment->getParent()->convertToNodeSpace(world));
}

void LQT_DressingRoomScene::didMoveSprite(KVTouchableSprite* garment) {
    // A drag whose start was not taken (it began while the room was busy) never puts anything
    // on: the marker was not placed for it.
    if (isClothingRunning_ || !garment || garment != draggedGarment_) return;
    int c = 0, i = 0;
    if (!garmentOfTag(garment->getTag(), c, i) || !IsDressingOnBody(garment)) return;

    isClothingRunning_ = true;
    draggedGarment_ = nullptr;
    if (tipSprite_) tipSprite_->setVisible(false);
    const std::string animation =
        putOnGarment(skeleton_, girl_, static_cast<GarmentCategory>(c), i + 1, isDressOnBody_);
    garment->setTouchEnabled(false);
    garment->setVisible(false);
    if (doneItem_) doneItem_->setVisible(true);
    if (skeleton_ && !animation.empty()) skeleton_->setAnimation(1, animation, false);
    garment->runAction(Sequence::create(DelayTime::create(kPutOnPause),
                                        CallFunc::create([this, garment] { afterMoveTool(garment); }),
                                        CallFunc::create([this, garment] { afterHaveMoveTool(garment); }), nullptr));
}

void LQT_DressingRoomScene::afterMoveTool(KVTouchableSprite*) {
    if (resetItem_ && !resetItem_->isVisible()) {
        resetItem_->setVisible(true);
        resetItem_->setEnabled(true);
    }
    setMenuEnabled(true);
}

// The worn garment's icon rises from below the screen into its slot and can be dragged again.
void LQT_DressingRoomScene::afterHaveMoveTool(KVTouchableSprite* garment) {
    int c = 0, i = 0;
    if (!garmentOfTag(garment->getTag(), c, i)) return;
    const Vec2 slot = slotPosition(i);
    garment->setVisible(true);
    garment->setPosition(slot.x, -0.15f * winSize_.height);
    garment->setScale(kGarmentScale);
    garment->runAction(Sequence::create(MoveTo::create(kSlideTime, slot),
                                        CallFunc::create([this, garment] { newSuitMoveBackDesk(garment); }), nullptr));
}

void LQT_DressingRoomScene::newSuitMoveBackDesk(KVTouchableSprite* garment) {
    isClothingRunning_ = false;
    garment->setTouchEnabled(true);
}

// Also while the room is busy: a garment let go anywhere but on its marker flies home.
void LQT_DressingRoomScene::didEndMovingSprite(KVTouchableSprite* garment) {
    if (!garment) return;
    if (garment == draggedGarment_) draggedGarment_ = nullptr;
    if (tipSprite_) tipSprite_->setVisible(false);
    garment->setLocalZOrder(kGarmentZ);
    garment->setRotation(0);
    int c = 0, i = 0;
    const Vec2 home = garmentOfTag(garment->getTag(), c, i) ? slotPosition(i) : garment->getPosition();
    garment->runAction(Sequence::create(MoveTo::create(kSlideTime, home),
                                        CallFunc::create([this] { setMenuEnabled(true); }), nullptr));
}
