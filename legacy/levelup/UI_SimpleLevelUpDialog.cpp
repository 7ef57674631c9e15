/*
 * Plays a self-ending level announcement that is set up completely in init. The shine and the
 * plate sit on one banner layer, so a single sequence moves both, while a second sequence fades
 * the backdrop in step with it. The banner's sequence ends by calling removeAlert, which takes the
 * whole dialog down and then tells the delegate. No input is needed to close it.
 */
#include "legacy/levelup/UI_SimpleLevelUpDialog.h"

#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "services/GameDataService.h"
#include "services/SizeDevice.h"
#include "ui/KVImageLabelSpriteFormated.h"
#include "ui/RMPopLayer.h"
#include "ui/RMUtilities.h"

using namespace engine;

UI_SimpleLevelUpDialog* UI_SimpleLevelUpDialog::create() { return createWithInit<UI_SimpleLevelUpDialog>(); }

bool UI_SimpleLevelUpDialog::init() {
    if (!Layer::init()) return false;
    coindialog::Frame frame;
    if (!coindialog::buildModal(frame)) return false;
    Layer* banner = Layer::create();
    if (!banner) return false;
    modal_ = frame.modal;
    const float w = kSizeDevice.width;
    const float h = kSizeDevice.height;
    const float wh = Director::getInstance()->getWinSize().height;

    banner->setAnchorPoint(Vec2(0, 0));
    banner->setPosition(0, 0);
    modal_->addChild(banner, 10);
    // The shine and the plate are optional: if a picture cannot be loaded, that part is left out
    // and the banner still runs its course and closes.
    if (Sprite* shine = Sprite::create("ui_xzg.png")) {
        shine->setPosition(w / 2, wh / 2);
        shine->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        banner->addChild(shine, 9);
    }
    if (Sprite* plate = Sprite::create("ui_update_1.png")) {
        plate->setPosition(w / 2, wh / 2);
        banner->addChild(plate, 10);
        if (KVImageLabelSpriteFormated* level = RMUtilities::font_gk_number(
                KVImageLabelSpriteFileTypeImage, KVImageLabelSpriteTextAlignmentCenter, 0, 0)) {
            // Anchored at its left edge, the number grows to the right from 12 units past the
            // plate's middle: on a plate 400 wide it starts at x = 212, however many digits it
            // has.
            level->setAnchorPoint(Vec2(0, 0.5f));
            // The level is read once, here, so it must already be raised when the banner is
            // created.
            level->setText(std::to_string(GameDataService::getGameInstance()->getCurrentLevel()).c_str());
            const Size ps = plate->getContentSize();
            level->setPosition(ps.width / 2 + 12, ps.height / 2);
            plate->addChild(level);
        }
    }
    // The pictures are centred at half the window height, so the layer has to start well below the
    // screen. If h and wh were both 1000, the centre would start at 500 - 1500 = -1000, stop at
    // 500 and leave at 2000.
    banner->setPosition(0, -1.5f * h);
    banner->runAction(Sequence::create(MoveTo::create(0.4f, Vec2(0, 0)), DelayTime::create(1.5f),
                                       MoveTo::create(0.4f, Vec2(0, 1.5f * wh)),
                                       CallFunc::create([this] { removeAlert(); }), nullptr));
    // The three times match the banner's 0.4, 1.5 and 0.4 s, so the dimming is gone just as
    // removeAlert runs. Change both sequences together.
    frame.backdrop->runAction(
        Sequence::create(FadeTo::create(0.4f, 150), DelayTime::create(1.5f), FadeOut::create(0.4f), nullptr));
    addChild(modal_);
    return true;
}

void UI_SimpleLevelUpDialog::removeAlert() {
    // The removal may free the banner: take the delegate first.
    KVSimpleLevelUpDialogDelegate* delegate = delegate_;
    removeFromParentAndCleanup(true);
    if (delegate) delegate->didCloseSimpleLevelUpDialog();
}
