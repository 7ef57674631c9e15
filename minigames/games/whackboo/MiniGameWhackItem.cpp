#include "minigames/games/whackboo/MiniGameWhackItem.h"

#include <string>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/whackboo/MiniGameWhackBooLayer.h"

using namespace engine;

const char* const picName[kWhackTypeCount] = {"coins1.png", "coinsx2.png", "coins2.png", "time.png", "bomb.png"};

namespace {

constexpr int kPoints[kWhackTypeCount] = {40, 200, 100, 5, -5};
constexpr float kHitStepSeconds = 0.1f;
constexpr float kPopUpRiseSeconds = 0.3f;
constexpr float kPopUpHoldSeconds = 0.5f;
constexpr float kPopUpFadeSeconds = 0.1f;
constexpr int kSecondsOfTheShortStay = 20;

bool validKind(int kind) { return kind >= 0 && kind < kWhackTypeCount; }

// The clock or bomb pop-up: the clock icon and "+5s" or "-5s" beside it.
void addTimePopUp(Node* popUp, const Size& item, bool gain) {
    Sprite* icon = Sprite::create(MiniGameUtil::getUICommonPath("clock.png"));
    if (icon) {
        icon->setScale(0.8f);
        icon->setPosition(item.width * 0.5f - icon->getContentSize().width * 0.5f, item.height * 0.8f);
        popUp->addChild(icon);
    }
    MiniGameImageLabelSprite* label = MiniGameImageLabelSprite::node();
    label->mapDigits(&MiniGameUtil::getWhackBooPath, "");
    label->mapTextWithImageName("+", MiniGameUtil::getWhackBooPath("jia.png"));
    label->mapTextWithImageName("-", MiniGameUtil::getWhackBooPath("jian.png"));
    label->mapTextWithImageName("s", MiniGameUtil::getWhackBooPath("s.png"));
    const std::string text = gain ? engine::format("+%ds", 5) : engine::format("-%ds", 5);
    label->setTextWithSpace(text.c_str(), 0, MiniGameImageLabelSpriteFileTypeImage,
                            MiniGameImageLabelSpriteTextAlignmentLeft);
    float plusHeight = 0;
    if (Sprite* plus = Sprite::create(MiniGameUtil::getWhackBooPath("jia.png"))) plusHeight = plus->getContentSize().height;
    label->setPosition(item.width * 0.45f, item.height * 0.8f - plusHeight * 0.5f);
    popUp->addChild(label);
}

} // namespace

MiniGameWhackItem* MiniGameWhackItem::createCardItem(const char* normal, const char* selected, const char* disabled,
                                                     std::function<void(MiniGameWhackItem*)> callback) {
    auto* item = createWithInit<MiniGameWhackItem>(&MiniGameWhackItem::initWithNormalImage, normal ? normal : "",
                                                   selected ? selected : "", disabled ? disabled : "", Callback());
    if (!item) return nullptr;
    item->setCallback([item, callback = std::move(callback)](Ref*) {
        if (callback) callback(item);
    });
    item->initSprite();
    return item;
}

void MiniGameWhackItem::initSprite() {
    state_ = kHidden;
    kind_ = kWhackTypeNone;
    shielded_ = true;
    taken_ = false;
    popUpDone_ = true;
    hitAnimationDone_ = true;
}

void MiniGameWhackItem::initCardPicType(int kind) {
    kind_ = kind;
    shielded_ = true;
}

void MiniGameWhackItem::showPicture(const char* file) {
    Sprite* normal = Sprite::create(file);
    Sprite* selected = Sprite::create(file);
    if (!normal || !selected) return;  // the engine logged the missing picture; the old one stays
    setNormalImage(normal);
    setSelectedImage(selected);
}

void MiniGameWhackItem::showKindPicture(int kind) {
    if (!validKind(kind)) return;
    showPicture(MiniGameUtil::getWhackBooPath(picName[kind]));
}

int MiniGameWhackItem::pointsFor(int kind) { return validKind(kind) ? kPoints[kind] : 0; }

void MiniGameWhackItem::goOut(const Vec2& offset, int seconds) {
    setVisible(true);
    state_ = kMoving;
    const bool shortStay = seconds > kSecondsOfTheShortStay || kind_ == whackTypeClock || kind_ == whackTypeBomb;
    runAction(Sequence::create(Spawn::create(ScaleTo::create(kPopSeconds, 1.0f), MoveBy::create(kPopSeconds, offset)),
                               CallFunc::create([this] { goOutCallBack(); }),
                               DelayTime::create(shortStay ? kShortStay : kLongStay),
                               CallFunc::create([this] { goOutCallBackEnd(); })));
}

void MiniGameWhackItem::goOutCallBack() { state_ = kUp; }

void MiniGameWhackItem::goOutCallBackEnd() { goIn(Vec2(0, -140)); }

void MiniGameWhackItem::goIn(const Vec2& offset) {
    state_ = kMoving;
    runAction(Sequence::create(Spawn::create(ScaleTo::create(kPopSeconds, 0.0f), MoveBy::create(kPopSeconds, offset)),
                               CallFunc::create([this] { goInCallBack(); })));
}

void MiniGameWhackItem::goInCallBack() {
    state_ = kHidden;
    kind_ = kWhackTypeNone;
    taken_ = false;
    setVisible(false);
}

void MiniGameWhackItem::bSelectedAndFadeOut() {
    if (kind_ == whackTypeBomb) {
        displayBoomAction();
        return;
    }
    hitAnimationDone_ = false;
    state_ = kMoving;
    stopAllActions();
    runAction(Sequence::create(ScaleTo::create(kHitStepSeconds, 1.4f), ScaleTo::create(kHitStepSeconds, 1.0f),
                               FadeOut::create(kHitStepSeconds),
                               CallFunc::create([this] { bSelectedAndFadeOutCallBack(); })));
}

void MiniGameWhackItem::displayBoomAction() {
    state_ = kMoving;
    stopAllActions();
    showPicture(MiniGameUtil::getWhackBooPath("boom.png"));
    hitAnimationDone_ = false;
    setScale(0);
    runAction(Sequence::create(ScaleTo::create(kHitStepSeconds, 1.1f), ScaleTo::create(kHitStepSeconds, 1.0f),
                               FadeOut::create(kHitStepSeconds),
                               CallFunc::create([this] { bSelectedAndFadeOutCallBack(); })));
}

void MiniGameWhackItem::bSelectedAndFadeOutCallBack() {
    hitAnimationDone_ = true;
    if (popUpDone_) resetItem();
}

void MiniGameWhackItem::displayScore() {
    const int points = pointsFor(kind_);
    const Size size = getContentSize();
    Node* popUp = Node::create();
    popUp->setPosition(0, 0);
    addChild(popUp);
    if (kind_ == whackTypeClock || kind_ == whackTypeBomb) {
        addTimePopUp(popUp, size, kind_ == whackTypeClock);
    } else {
        MiniGameImageLabelSprite* label = MiniGameImageLabelSprite::node();
        label->mapDigits(&MiniGameUtil::getWhackBooPath, "h_");
        label->setTextWithSpace(std::to_string(points).c_str(), 0, MiniGameImageLabelSpriteFileTypeImage,
                                MiniGameImageLabelSpriteTextAlignmentCenter);
        label->setPosition(size.width * 0.5f, size.height * 0.8f);
        popUp->addChild(label);
    }
    popUpDone_ = false;
    popUp->runAction(Sequence::create(MoveBy::create(kPopUpRiseSeconds, Vec2(0, kPopUpRise)),
                                      DelayTime::create(kPopUpHoldSeconds), FadeOut::create(kPopUpFadeSeconds),
                                      CallFuncN::create([this](Node* node) { displayScoreEndCallBack(node); })));
    MiniGameWhackBooLayer::score += points;
}

void MiniGameWhackItem::displayScoreEndCallBack(Node* popUp) {
    popUpDone_ = true;
    if (hitAnimationDone_) resetItem();
    if (popUp) popUp->removeFromParentAndCleanup(true);
}

void MiniGameWhackItem::resetItem() {
    state_ = kHidden;
    setPosition(restPosition_);
    setOpacity(255);
    kind_ = kWhackTypeNone;
    taken_ = false;
    setVisible(false);
}
