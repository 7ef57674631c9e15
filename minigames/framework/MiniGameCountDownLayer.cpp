/*
 * Runs the count as a chain of callbacks on one sprite: init shows the first picture, and the
 * action sequence of each step ends in the member function that shows the next, so no timer or
 * counter is kept. showStep is the one place that swaps the picture, resets the sprite, starts its
 * animation and plays the sound. The last callback tells the delegate and then detaches the layer.
 */
#include "minigames/framework/MiniGameCountDownLayer.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kStartScale = 0.5f;
constexpr float kEndScale = 1.5f;
constexpr const char* kTickSound = "Common_countdown.mp3";
constexpr const char* kGoSound = "Common_countdown_go.mp3";

} // namespace

Scene* MiniGameCountDownLayer::scene(MiniGameCountDownFinishedDelegate* delegate) {
    return minigame::sceneHoldingOverlay<MiniGameCountDownLayer>(delegate);
}

MiniGameCountDownLayer* MiniGameCountDownLayer::create() { return createWithInit<MiniGameCountDownLayer>(); }

bool MiniGameCountDownLayer::init() {
    PXAD::showAD(true);
    if (!Layer::init()) return false;
    popLayer_ = minigame::addOverlayVeil(this);
    if (!popLayer_) return false;

    step_ = Sprite::create(MiniGameUtil::getUICommonPath("daojishi_3.png"));
    if (!step_) step_ = Sprite::create();  // the count still runs its four seconds
    step_->setPosition(kMiniGameSizeDevice.width / 2, kMiniGameSizeDevice.height / 2);
    popLayer_->addChild(step_);
    // A null picture keeps the sprite as created above; the later steps cut their pictures to its
    // rectangle.
    showStep(nullptr, kTickSound, &MiniGameCountDownLayer::action3Callback);
    return true;
}

void MiniGameCountDownLayer::showStep(const char* picture, const char* sound,
                                      void (MiniGameCountDownLayer::*next)(Node*)) {
    if (picture) {
        // The four pictures share the first one's rectangle.
        const Size shown = step_->getTextureRectInPixels().size;
        // A picture that cannot be loaded leaves the one before on the sprite, and the step still
        // takes its full second.
        if (Texture2D* texture = TextureCache::getInstance()->addImage(MiniGameUtil::getUICommonPath(picture)))
            step_->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), shown)));
    }
    // The step before left the sprite at scale 1.5 and opacity 0, so both are put back before it
    // is animated again.
    step_->setScale(kStartScale);
    step_->setOpacity(255);
    // Growth and fade run side by side, and the sequence calls next only when both have ended. The
    // member pointer is captured by value, since it is used a second after this call returns.
    step_->runAction(Sequence::create(Spawn::createWithTwoActions(ScaleTo::create(kStepSeconds, kEndScale),
                                                                  FadeOut::create(kStepSeconds)),
                                      CallFuncN::create([this, next](Node* sender) { (this->*next)(sender); })));
    minigame::playEffect(sound);
}

void MiniGameCountDownLayer::action3Callback(Node*) {
    showStep("daojishi_2.png", kTickSound, &MiniGameCountDownLayer::action2Callback);
}

void MiniGameCountDownLayer::action2Callback(Node*) {
    showStep("daojishi_1.png", kTickSound, &MiniGameCountDownLayer::action1Callback);
}

void MiniGameCountDownLayer::action1Callback(Node*) {
    showStep("GO.png", kGoSound, &MiniGameCountDownLayer::actionEndCallback);
}

void MiniGameCountDownLayer::actionEndCallback(Node*) {
    // The delegate is told while the layer is still attached. Closing may drop the last reference
    // to this object, so it comes last and nothing may use a member after it.
    if (delegate_) delegate_->goStart();
    close();
}

void MiniGameCountDownLayer::close() { removeFromParentAndCleanup(true); }
