/*
 * Shows a veil with an animated finger and waits for a tap by polling. The veil records the touch,
 * update() reads that flag once a frame, tells the delegate and then removes the layer.
 */
#include "minigames/framework/MiniGameTapLayer.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Repeat.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGamePopLayer.h"
#include "minigames/framework/MiniGameTapLayerFinishedDelegate.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

Scene* MiniGameTapLayer::scene(MiniGameTapLayerFinishedDelegate* delegate) {
    Scene* holder = Scene::create();
    if (MiniGameTapLayer* layer = create(delegate)) holder->addChild(layer, 1);
    return holder;
}

MiniGameTapLayer* MiniGameTapLayer::create(MiniGameTapLayerFinishedDelegate* delegate) {
    MiniGameTapLayer* layer = createWithInit<MiniGameTapLayer>();
    if (layer) layer->setDelegate(delegate);
    return layer;
}

bool MiniGameTapLayer::init() {
    PXAD::showAD(true);
    if (!Layer::init()) return false;
    popLayer_ = minigame::addOverlayVeil(this);
    if (!popLayer_) return false;
    popLayer_->setOpacity(kVeilOpacity);

    // The finger is only decoration: without its picture the overlay still waits for the tap. Two
    // frames of 0.1 seconds make a full cycle of 0.2 seconds.
    if (Sprite* finger = Sprite::create(MiniGameUtil::getUICommonPath("shouzhi1.png"))) {
        finger->setPosition(kMiniGameSizeDevice.width / 2, kMiniGameSizeDevice.height / 2);
        popLayer_->addChild(finger);
        Animation* tapping = Animation::create();
        tapping->addSpriteFrameWithFile(MiniGameUtil::getUICommonPath("shouzhi1.png"));
        tapping->addSpriteFrameWithFile(MiniGameUtil::getUICommonPath("shouzhi2.png"));
        tapping->setDelayPerUnit(kFingerFrameSeconds);
        finger->runAction(RepeatForever::create(Animate::create(tapping)));
    }
    // Reached only once the veil exists, which is why update() uses popLayer_ without a null
    // check.
    scheduleUpdate();
    return true;
}

void MiniGameTapLayer::update(float) {
    if (!popLayer_->getIsTouched()) return;
    // The delegate is told first and close() comes last, because leaving the parent may drop the
    // last reference to this layer; no member may be used after it.
    if (delegate_) delegate_->goStart();
    close();
}

void MiniGameTapLayer::close() { removeFromParentAndCleanup(true); }
