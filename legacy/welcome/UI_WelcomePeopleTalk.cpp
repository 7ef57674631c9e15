/*
 * Builds an overlay that plays its entrance in steps and goes away on a touch. initWithPeople
 * creates the pieces and starts the portrait's slide; when that ends, its callback makes the
 * bubble grow. A touch sets closing_ and queues the exit, which ends in removeSp telling the
 * delegate and taking the overlay out of its parent.
 */
#include "legacy/welcome/UI_WelcomePeopleTalk.h"

#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "services/SizeDevice.h"
#include "ui/RMPopLayer.h"

using namespace engine;

UI_WelcomePeopleTalk* UI_WelcomePeopleTalk::create(int people, bool firstText, bool unlocked) { return engine::createWithInit<UI_WelcomePeopleTalk>(&UI_WelcomePeopleTalk::initWithPeople, people, firstText, unlocked); }

bool UI_WelcomePeopleTalk::initWithPeople(int people, bool firstText, bool unlocked) {
    if (!Layer::init()) return false;
    designSize_ = kSizeDevice;
    // Initialising clears the delegate, so it has to be set after create returns.
    delegate_ = nullptr;
    const Size win = Director::getInstance()->getWinSize();

    modal_ = RMUI::RMPopLayer::create();
    LayerColor* backdrop = LayerColor::create(Color4B(0, 0, 0, 0), win.width, win.height);
    portrait_ = Sprite::create("ui_smtr_" + std::to_string(people) + ".png");
    bubble_ = Sprite::create("MiniGameTip/ui_dhk.png");
    // The required pieces are checked before anything is attached, so a failure leaves no
    // half-built overlay. The text picture is not among them: without it the bubble is shown
    // empty.
    if (!modal_ || !backdrop || !portrait_ || !bubble_) {
        log("UI_WelcomePeopleTalk: cannot build the talk of girl %d", people);
        return false;
    }
    modal_->setIsSelfDismiss(false);
    addChild(modal_, -1);
    backdrop->setAnchorPoint(Vec2(0, 0));
    backdrop->setPosition(0, 0);
    // Fades from clear to 150 of 255, about 59 percent black, in the time the portrait takes to
    // slide in.
    backdrop->runAction(FadeTo::create(0.3f, 150));
    modal_->addChild(backdrop);

    const Size ps = portrait_->getContentSize();
    const Vec2 rest(0.45f * ps.width, 0);
    portrait_->setAnchorPoint(Vec2(0.5f, 0.2f));
    portrait_->setPosition(rest);
    addChild(portrait_, 2);

    // The bubble's corner: the portrait's point, from its resting place into the overlay's space.
    bubble_->setScale(0);
    // Anchored at its lower-left corner, so growing from scale 0 keeps that corner in place.
    bubble_->setAnchorPoint(Vec2(0, 0));
    // For a portrait of 400 by 1000 at scale 1, rest is (180, 0) and the picture's lower-left
    // corner lies at (-20, -200), so the bubble's corner comes to (214, 208).
    bubble_->setPosition(rest.x - 0.5f * ps.width + kBubbleX, rest.y - 0.2f * ps.height + kBubbleY);
    addChild(bubble_, 2);

    // unlocked wins over firstText, which matters only when unlocked is false.
    const char* textImage = unlocked ? "MiniGameTip/ui_dhnr3.png"
                            : firstText ? "MiniGameTip/ui_dhnr1.png"
                                        : "MiniGameTip/ui_dhnr2.png";
    text_ = Sprite::create(textImage);
    if (text_) {
        const Size bs = bubble_->getContentSize();
        const float share = (!unlocked && firstText) ? 0.53f : 0.52f;
        text_->setPosition(share * bs.width, 0.5f * bs.height);
        bubble_->addChild(text_);
    }

    // Starts half a design width left of the edge; rest, set above, is where the slide ends.
    portrait_->setPosition(-0.5f * designSize_.width, 0);
    portrait_->runAction(Sequence::create(MoveTo::create(0.3f, rest),
                                          CallFunc::create([this] { afterWelcomePeopleMoveToTargetCallBack(); }),
                                          nullptr));

    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    // Touches are on from the start, so one during the entrance already closes the talk;
    // setLayerTouchEnableTrue, run after the bubble has grown, only repeats this.
    setTouchEnabled(true);
    return true;
}

void UI_WelcomePeopleTalk::afterWelcomePeopleMoveToTargetCallBack() {
    bubble_->runAction(Sequence::create(ScaleTo::create(0.3f, 1.0f),
                                        CallFunc::create([this] { setLayerTouchEnableTrue(); }), nullptr));
}

bool UI_WelcomePeopleTalk::onTouchBegan(Touch*, Event*) {
    if (closing_) return true;
    // Set before the actions are queued, so a second touch arriving before the removal cannot
    // start another close.
    closing_ = true;
    runAction(Sequence::create(CallFuncN::create([this](Node* n) { welcomePlepleCompleteCallBack(n); }),
                               CallFuncN::create([this](Node* n) { removeSp(n); }), nullptr));
    return true;
}

void UI_WelcomePeopleTalk::onTouchMoved(Touch*, Event*) {}
void UI_WelcomePeopleTalk::onTouchEnded(Touch*, Event*) {}
void UI_WelcomePeopleTalk::onTouchCancelled(Touch*, Event*) {}

void UI_WelcomePeopleTalk::welcomePlepleCompleteCallBack(Node*) {
    bubble_->runAction(ScaleTo::create(0.3f, 0));
    portrait_->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(-0.5f * designSize_.width, 0)),
                                          CallFuncN::create([this](Node* n) { removeSp(n); }), nullptr));
}

void UI_WelcomePeopleTalk::removeSp(Node*) {
    RefGuard keep(this);  // the delegate may take the overlay down while it is told
    // The delegate is optional, and is told before the overlay removes itself.
    if (delegate_) delegate_->closeLevelTipAlert();
    removeFromParentAndCleanup(true);
}
