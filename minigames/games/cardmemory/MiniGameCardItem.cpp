/*
 * Drives a card's turns as timed action sequences whose callbacks swap the picture and move the
 * card's state. The layer starts a turn with turnFrontWithPreItem. The second card of a pair
 * judges the match when its turn ends, and on a mismatch it lowers the layer's shared score and
 * turns both cards back.
 */
#include "minigames/games/cardmemory/MiniGameCardItem.h"

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/cardmemory/MiniGameCardMemoryLayer.h"

using namespace engine;

MiniGameCardItem* MiniGameCardItem::createCardItem(const char* normal, const char* selected, const char* disabled,
                                                   std::function<void(MiniGameCardItem*)> callback) {
    // Built with an empty callback first, because the real one has to capture the finished card.
    auto* card = createWithInit<MiniGameCardItem>(&MiniGameCardItem::initWithNormalImage, normal ? normal : "",
                                                  selected ? selected : "", disabled ? disabled : "", Callback());
    if (!card) return nullptr;
    // The card is captured as a plain pointer: the card owns this callback, so a counted reference
    // here would keep it alive for good.
    card->setCallback([card, callback = std::move(callback)](Ref*) {
        if (callback) callback(card);
    });
    card->cardState_ = kFaceDown;
    card->preItem_ = nullptr;
    return card;
}

const char* MiniGameCardItem::frontPicture(int type) {
    return MiniGameUtil::getCardMemoryPath(("p" + std::to_string(type + 1) + ".png").c_str());
}

const char* MiniGameCardItem::backPicture() { return MiniGameUtil::getCardMemoryPath("p19.png"); }

void MiniGameCardItem::showPicture(const char* file) {
    Sprite* normal = Sprite::create(file);
    // Two sprites are needed because a node can have only one parent.
    Sprite* selected = Sprite::create(file);
    if (!normal || !selected) return;  // the engine logged the missing picture; the old one stays
    setNormalImage(normal);
    setSelectedImage(selected);
}

void MiniGameCardItem::turnFrontWithPreItem(MiniGameCardItem* pre) {
    preItem_ = pre;
    cardState_ = kTurning;
    // The picture changes at the narrowest point, after 0.3 s. The closing callback comes 0.3 +
    // 0.3 + 0.5 = 1.1 s after the start, and until then the card counts as turning and ignores
    // taps.
    runAction(Sequence::create(ScaleTo::create(kHalfTurnSeconds, kNarrowScaleX, 1.0f),
                               CallFunc::create([this] { turnFrontCallBack(); }),
                               ScaleTo::create(kHalfTurnSeconds, 1.0f, 1.0f), DelayTime::create(kShowSeconds),
                               CallFunc::create([this] { turnFrontCallBackEnd(); })));
}

void MiniGameCardItem::turnFrontCallBack() { showPicture(frontPicture(cardPicType_)); }

void MiniGameCardItem::turnFrontCallBackEnd() {
    cardState_ = kFaceUp;
    // A first card has no partner and simply stays up, as do both cards of a match.
    if (preItem_ && !isPair(preItem_)) {
        MiniGameCardMemoryLayer::score -= 1;
        preItem_->turnBack();
        turnBack();
    }
}

void MiniGameCardItem::turnBack() {
    // Set at once, so neither card can be tapped again before it is fully face down.
    cardState_ = kTurning;
    runAction(Sequence::create(ScaleTo::create(kHalfTurnSeconds, kNarrowScaleX, 1.0f),
                               CallFunc::create([this] { turnBackCallBack(); }),
                               ScaleTo::create(kHalfTurnSeconds, 1.0f, 1.0f),
                               CallFunc::create([this] { turnBackCallBackEnd(); })));
}

void MiniGameCardItem::turnBackCallBack() { showPicture(backPicture()); }

void MiniGameCardItem::turnBackCallBackEnd() { cardState_ = kFaceDown; }
