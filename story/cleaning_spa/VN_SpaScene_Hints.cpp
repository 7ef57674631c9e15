// The spa's hints: target markers (blinking arrows and mask spots, which are also the targets of
// the shampoo, body wash, mask and cucumber tests), the finger that slides from a tool to its
// target, and the tip picture in the top-right corner while a tool is held.
#include <initializer_list>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "story/cleaning_spa/SpaLayout.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "story/navigation/LQT_PromptSp.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace spa_layout;

// Shows and clears the spa's hints through one table, promptSlots_, indexed straight from 1.
// HomeShowPrompt chooses by tool what goes into which slot and fills it through placeMarker or
// placeFinger, which both leave a taken slot alone, so asking again doesn't double a hint.
// HomeChangePrompt empties slots. The shampoo and body wash arrows also go into activeMarkers_,
// and the mask points into maskSpotPoints_, for the drag tests to read. The tip picture lives
// apart from the slots, in tipPicture_.
LQT_PromptSp* VN_SpaScene::getPromptSlot(int slot) const {
    return slot >= 1 && slot <= kPromptSlotCount ? promptSlots_[static_cast<size_t>(slot)] : nullptr;
}

// Callers must pass a slot in range, since it indexes the table directly. The slot is filled last,
// so a picture that can't be made leaves it empty for a later try.
void VN_SpaScene::placeMarker(int slot, Node* parent, const char* picture, const Vec2& at, bool blink, int tag) {
    if (!parent || promptSlots_[static_cast<size_t>(slot)]) return;
    LQT_PromptSp* marker = LQT_PromptSp::spriteWithFileName(picture);
    if (!marker) return;
    parent->addChild(marker, kMarkerZ, tag);
    marker->setPosition(at);
    if (blink) marker->promptPlayBlinkAnimation();
    promptSlots_[static_cast<size_t>(slot)] = marker;
}

// The finger hangs on spaFrame_, so both points must be in that node's space; key only has to
// exist.
void VN_SpaScene::placeFinger(Node* key, const Vec2& from, const Vec2& to, int slot) {
    if (!key || !spaFrame_ || promptSlots_[static_cast<size_t>(slot)]) return;
    placeMarker(slot, spaFrame_, kFinger, from, false);
    if (LQT_PromptSp* finger = promptSlots_[static_cast<size_t>(slot)]) finger->promptPlayMoveAnimaton(from, to);
}

void VN_SpaScene::HomeShowPrompt(Node* key) {
    if (!key || !spaFrame_) return;
    const Size f = spaFrame_->getContentSize();
    auto arrowAt = [&](int slot, Node* parent, const Vec2& at) -> LQT_PromptSp* {
        // A taken slot gives null rather than the old arrow, so the branches below don't push one
        // marker into activeMarkers_ twice.
        if (promptSlots_[static_cast<size_t>(slot)]) return nullptr;
        placeMarker(slot, parent, kArrow, at, true);
        LQT_PromptSp* arrow = promptSlots_[static_cast<size_t>(slot)];
        if (arrow) arrow->setAnchorPoint(Vec2::ZERO);
        return arrow;
    };
    if (key == petalBowl_) {
        if (floatingPetals_) placeFinger(key, key->getPosition(), floatingPetals_->getPosition(), 1);
    } else if (key == saltJar_) {
        placeFinger(key, key->getPosition(), Vec2(kSaltHintXShare * f.width, kSaltHintYShare * f.height), 1);
    } else if (key == shampooBottle_) {
        if (!hairSprite_) return;
        // The marks are points on the hair picture, but the arrows go into girlLayer_, because
        // moveShampoo compares their boxes with the bottle in that layer's space.
        for (int k = 0; k < 3; ++k)
            if (LQT_PromptSp* arrow = arrowAt(k + 1, girlLayer_, convert(hairSprite_, kShampooMarks[k], girlLayer_)))
                activeMarkers_.push_back(arrow);
    } else if (key == bodyWashBottle_) {
        if (!bodySprite_) return;
        for (int k = 0; k < 3; ++k) {
            LQT_PromptSp* arrow = arrowAt(k + 1, girlLayer_, convert(bodySprite_, kBodyWashMarks[k], girlLayer_));
            if (!arrow) continue;
            if (k == 0) arrow->setScaleX(-1);  // the first points the other way
            if (k == 1) arrow->setRotation(kBodyWashSecondTurn);
            activeMarkers_.push_back(arrow);
        }
    } else if (key == maskBrush_) {
        if (!bodySprite_) return;
        for (int k = 0; k < 4; ++k) {
            const size_t slot = static_cast<size_t>(k + 1);
            if (promptSlots_[slot]) continue;
            // Tag, patch and point share one number in moveShuaZi: the third spot has slot 3, tag
            // kMarkerTag + 2 and index 2 in both lists.
            placeMarker(k + 1, bodySprite_, kMaskSpot, kMaskSpotAt[k], true, kMarkerTag + k);
            if (LQT_PromptSp* spot = promptSlots_[slot]) spot->setScale(kMaskSpotScale);
            maskSpotPoints_.push_back(kMaskSpotAt[k]);
        }
    } else if (key == towel_) {
        arrowAt(1, wetHairSprite_, kTowelMark);
    } else if (key == cucumberSlice1_) {
        if (!faceSprite_) return;
        const Vec2 plate = getToolHome(kCucumber);
        // cucumberStage_ counts the slices laid: 0 points the finger at the left eye, 1 at the
        // right, and 2 puts an arrow on each slice. The key is cucumberSlice1_ at every stage,
        // even for the second slice.
        if (cucumberStage_ == 0) {
            placeFinger(key, plate, convert(faceSprite_, kLeftEye, spaFrame_), 1);
        } else if (cucumberStage_ == 1) {
            placeFinger(key, plate, convert(faceSprite_, kRightEye, spaFrame_), 2);
        } else {
            int slot = kCucumberArrowSlot;
            for (KVTouchableSprite* slice : {cucumberSlice1_, cucumberSlice2_}) {
                if (slice) {
                    const Size s = slice->getContentSize();
                    arrowAt(slot, slice, Vec2(s.width / 2, s.height / 2));
                }
                // Counts on even when a slice is gone, so each slice keeps its own slot.
                ++slot;
            }
        }
    } else if (key == tonerBottle_) {
        arrowAt(1, bodySprite_, kTonerMark);
    }
}

// A slot from 1 up empties just that one. Slot 0 with a marker empties the slot holding it, and
// slot 0 with null empties them all, which is also what happens when a caller's marker lookup
// finds nothing.
void VN_SpaScene::HomeChangePrompt(int slot, Node* marker) {
    auto removeSlot = [this](size_t n) {
        LQT_PromptSp* held = promptSlots_[n];
        if (!held) return;
        held->stopAllActions();
        held->removeFromParent();
        promptSlots_[n] = nullptr;
    };
    if (slot >= 1 && slot <= kPromptSlotCount) {
        removeSlot(static_cast<size_t>(slot));
        return;
    }
    if (slot != 0) return;
    for (size_t n = 1; n <= kPromptSlotCount; ++n)
        if (!marker || promptSlots_[n] == marker) removeSlot(n);
}

void VN_SpaScene::replaceIconPicture(Node* tool) {
    removeIconPicture();
    const char* picture = nullptr;
    if (tool == petalBowl_) picture = kTips.petals;
    else if (tool == saltScoop_) picture = kTips.salt;
    else if (tool == shampooBottle_) picture = kTips.shampoo;
    else if (tool == bodyWashBottle_) picture = kTips.bodyWash;
    else if (tool == showerHead_)
        picture = toolUseCount_[kShower] == 1 ? kTips.firstRinse : toolUseCount_[kShower] == 2 ? kTips.secondRinse : nullptr;
    else if (tool == maskBrush_) picture = kTips.mask;
    else if (tool == towel_) picture = kTips.towel;
    // Tools without a tip, and a shower count other than 1 or 2, stop here with the old tip
    // already gone.
    if (!picture) return;
    tipPicture_ = Sprite::create(picture);
    if (!tipPicture_) return;
    const Size size = tipPicture_->getContentSize();
    const float adHeight = adBar_ ? adBar_->getContentSize().height : 0;
    // Half the tip's size in from the right edge and from the ad bar: a 200 wide tip in a 1024
    // wide window is centred at x 924.
    tipPicture_->setPosition(winSize_.width - size.width / 2, winSize_.height - adHeight - size.height / 2);
    tipPicture_->setScale(0);
    tipPicture_->setOpacity(0);
    uiLayer_->addChild(tipPicture_, kTipZ);
    tipPicture_->runAction(Spawn::create(ScaleTo::create(kTipGrow, 1), FadeIn::create(kTipGrow), nullptr));
}

void VN_SpaScene::removeIconPicture() {
    if (!tipPicture_) return;
    tipPicture_->removeFromParent();
    tipPicture_ = nullptr;
}
