#include "ui/UI_CheerfulBalloon.h"

#include "services/SizeDevice.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "ui/RMPopLayer.h"

using namespace engine;

namespace {

struct Balloon {
    const char* frames[2];
    float x;  // share of the design width
    float delay;
    float riseTime;
};

constexpr Balloon kBalloons[] = {
    {{"common/ui_qiqiu_1.png", "common/ui_qiqiu_2.png"}, 0.14f, 0.5f, 1.0f},
    {{"common/ui_qiqiu_3.png", "common/ui_qiqiu_4.png"}, 0.35f, 0.7f, 0.8f},
    {{"common/ui_qiqiu_5.png", "common/ui_qiqiu_6.png"}, 0.60f, 0.4f, 0.9f},
    {{"common/ui_qiqiu_7.png", "common/ui_qiqiu_8.png"}, 0.86f, 0.6f, 1.1f},
};
constexpr int kBalloonCount = static_cast<int>(sizeof(kBalloons) / sizeof(kBalloons[0]));

} // namespace

UI_CheerfulBalloon* UI_CheerfulBalloon::create() { return createWithInit<UI_CheerfulBalloon>(); }

bool UI_CheerfulBalloon::init() {
    if (!Layer::init()) return false;
    delegate_ = nullptr;
    popLayer_ = RMUI::RMPopLayer::create();
    if (!popLayer_) return false;
    popLayer_->setIsSelfDismiss(false);
    addChild(popLayer_, 0);
    balloonsGone_ = 0;

    AudioEngine::getInstance()->playEffect("cheer.mp3", false, 1.0f, 0.0f, 1.0f);

    const float w = kSizeDevice.width;
    const float h = kSizeDevice.height;
    Sprite* sprites[kBalloonCount] = {};
    for (int i = 0; i < kBalloonCount; ++i) {
        const Balloon& b = kBalloons[i];
        Sprite* sprite = Sprite::create(b.frames[0]);
        // A missing picture would leave the show one balloon short and the screen blocked.
        if (!sprite) return false;
        sprite->setAnchorPoint(Vec2(0.5f, 1.0f));
        sprite->setPosition(b.x * w, -100);
        popLayer_->addChild(sprite, 0);
        Animation* flap = Animation::create();
        for (const char* frame : b.frames) flap->addSpriteFrameWithFile(frame);
        flap->setDelayPerUnit(0.1f);
        flap->setRestoreOriginalFrame(false);
        sprite->runAction(RepeatForever::create(Animate::create(flap)));
        sprites[i] = sprite;
    }
    for (int i = 0; i < kBalloonCount; ++i) {
        const Balloon& b = kBalloons[i];
        Sprite* sprite = sprites[i];
        const Vec2 top(b.x * w, h + sprite->getContentSize().height);
        sprite->runAction(Sequence::create(DelayTime::create(b.delay), MoveTo::create(b.riseTime, top),
                                           CallFuncN::create([this](Node* n) { cheerfulBalloonActionEndCallback(n); }),
                                           nullptr));
    }
    return true;
}

void UI_CheerfulBalloon::cheerfulBalloonActionEndCallback(Node* balloon) {
    balloon->removeFromParentAndCleanup(true);
    ++balloonsGone_;
    if (balloonsGone_ == kBalloonCount && delegate_) {
        // The owner may take the overlay down while it is told.
        RefGuard keep(this);
        delegate_->CheerfulBalloonActionEnd();
        if (popLayer_) {
            popLayer_->removeFromParentAndCleanup(true);
            popLayer_ = nullptr;
        }
    }
}
