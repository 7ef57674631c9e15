// The spa's drag protocol: what every tool does when it is picked up (its pulse stops, its tip
// picture shows, its first pick-up shows its hints, some swap their picture), the hit test each
// move runs, and the return home when the finger lifts.
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "story/cleaning_spa/SpaLayout.h"
#include "story/cleaning_spa/VN_SpaScene.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace spa_layout;

namespace {

// schedule and unschedule must use the same key, or the timer would outlive the drag.
constexpr const char* kShowerTimer = "playShowerMusic";

// A plain tray picture a tool pulses through stops and stands at its own size.
void stopPulse(Node* picture) {
    if (!picture) return;
    // Stopping alone would leave the picture at whatever size the pulse had reached.
    picture->stopAllActions();
    picture->setScale(1);
}

} // namespace

void VN_SpaScene::didStartMovingSprite(KVTouchableSprite* sprite) {
    const int i = toolIndexOf(sprite);
    if (i < 0) return;
    // Besides the pulse this ends a return home still under way, which would otherwise pull the
    // tool from the finger. A bottle caught on its way back also loses its pending
    // afterToolEndMove.
    sprite->stopAllActions();
    sprite->setScale(1);
    replaceIconPicture(sprite);
    sprite->setLocalZOrder(kToolZHeld);
    // The flag belongs to the tool index, while the key only tells HomeShowPrompt which node the
    // hints are for. The shower and the cucumber don't use it.
    auto firstTime = [&](Node* key) {
        if (!toolFirstHint_[static_cast<size_t>(i)]) return;
        toolFirstHint_[static_cast<size_t>(i)] = false;
        HomeShowPrompt(key);
    };
    switch (i) {
    case kSalt:
        stopPulse(saltJar_);
        // Replaces the z every held tool was just given.
        sprite->setLocalZOrder(kScoopZHeld);
        firstTime(saltJar_);
        if (sprite->getOpacity() == 0) {
            sprite->setOpacity(255);
            if (saltGrains_) saltGrains_->setOpacity(255);
        }
        if (saltJar_) saltJar_->setTexture(kHeld.saltJar);
        break;
    case kPetals: firstTime(petalBowl_); break;
    case kShampoo:
        sprite->setTexture(kHeld.shampoo);
        firstTime(shampooBottle_);
        break;
    case kBodyWash:
        sprite->setTexture(kHeld.bodyWash);
        firstTime(bodyWashBottle_);
        break;
    case kShower:
        sprite->setTexture(kHeld.shower);
        // The id is kept so that didEndMovingSprite can stop this sound.
        showerSoundId_ = playEffect(kSounds.shower);
        schedule([this](float dt) { playShowerMusic(dt); }, kSounds.showerEvery, kShowerTimer);
        waterEffect();
        break;
    case kTowel: firstTime(towel_); break;
    case kMask:
        // The bowl pulses for the brush, so stopping the brush's own actions isn't enough.
        stopPulse(maskBowl_);
        firstTime(maskBrush_);
        if (sprite->getOpacity() == 0) sprite->setOpacity(255);
        if (maskBowl_) maskBowl_->setTexture(kHeld.maskBowl);
        break;
    case kCucumber:
        stopPulse(cucumberPlate_);
        if (sprite->getOpacity() == 0) sprite->setOpacity(255);
        // Passes the marker hanging on this slice. If it has none the argument is null, which
        // HomeChangePrompt takes as every marker.
        HomeChangePrompt(0, sprite->getChildByTag(kMarkerTag));
        break;
    case kToner:
        sprite->setTexture(kHeld.toner);
        // Overrides the scale of 1 set above; the drop sets it back.
        sprite->setScale(kTonerHeldScale);
        firstTime(tonerBottle_);
        break;
    default: break;
    }
}

// Runs on each move of the finger, so a tool's hit test is called many times in one drag. A sprite
// that is no tool gives -1 and is ignored.
void VN_SpaScene::didMoveSprite(KVTouchableSprite* sprite) {
    switch (toolIndexOf(sprite)) {
    case kSalt: moveBathSalt(sprite); break;
    case kPetals: moveFlowers(sprite); break;
    case kShampoo: moveShampoo(sprite); break;
    case kBodyWash: movebodyWash(sprite); break;
    case kShower: moveSpawer(sprite); break;
    case kTowel: moveTouJin(sprite); break;
    case kMask: moveShuaZi(sprite); break;
    case kCucumber: moveJuZiPan(sprite); break;
    case kToner: moveTonerSp(sprite); break;
    default: break;
    }
}

void VN_SpaScene::didEndMovingSprite(KVTouchableSprite* sprite) {
    const int i = toolIndexOf(sprite);
    if (i < 0) return;
    removeIconPicture();
    sprite->setLocalZOrder(kToolZOnTray);
    const Vec2 home = getToolHome(i);
    // Indexed by the Tool enum, like the homes.
    const float back = kReturnSeconds[i];
    switch (i) {
    case kSalt:
        sprite->runAction(MoveTo::create(back, home));
        // The scoop vanishes at once and makes its way home unseen, leaving the jar to stand for
        // it.
        if (sprite->getOpacity() == 255) {
            sprite->setOpacity(0);
            if (saltGrains_) saltGrains_->setOpacity(0);
        }
        if (saltJar_) saltJar_->setTexture(kSaltJarPiece.picture);
        break;
    case kShampoo:
    case kBodyWash:
        // afterToolEndMove runs only once the bottle is home. Unlike the shower and the toner, its
        // held picture isn't swapped back here.
        sprite->runAction(Sequence::create(MoveTo::create(back, home),
                                           CallFuncN::create([this](Node* n) { afterToolEndMove(n); }), nullptr));
        break;
    case kShower:
        sprite->setTexture(kShowerHeadPiece.picture);
        AudioEngine::getInstance()->stopEffect(showerSoundId_);
        // Stopping the sound alone would leave the timer calling playShowerMusic.
        unschedule(kShowerTimer);
        sprite->runAction(MoveTo::create(back, home));
        stopSpray();
        // Called straight away, while the shower head is still on its way home.
        afterMovetooTarget(showerHead_);
        break;
    case kMask:
        sprite->runAction(MoveTo::create(back, home));
        if (maskBowl_) maskBowl_->setTexture(kMaskBowlPiece.picture);
        if (sprite->getOpacity() == 255) sprite->setOpacity(0);
        break;
    case kCucumber:
        stopPulse(cucumberPlate_);
        // A dropped slice ends above the shared home: with the home at y 100 and a lift of 15 it
        // rests at y 115.
        sprite->runAction(MoveTo::create(back, Vec2(home.x, home.y + kCucumberReturnLift)));
        // Until the cucumber is done, each drop brings the slice's hints back.
        if (!toolDone_[kCucumber]) HomeShowPrompt(sprite);
        if (sprite->getOpacity() != 0) sprite->setOpacity(0);
        break;
    case kToner:
        sprite->setTexture(kTonerPiece.picture);
        sprite->runAction(MoveTo::create(back, home));
        sprite->setScale(1);
        break;
    default: sprite->runAction(MoveTo::create(back, home)); break;  // petals, towel
    }
}
