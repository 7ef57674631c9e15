// One card of the card-memory game: an image button showing its back ("p19.png") or its front
// ("p%d.png", picture type + 1). A turn shrinks the card to a fifth of its width in 0.3 s,
// swaps the picture and grows it back in 0.3 s. A card turned over as the second of a pair
// waits 0.5 s face up; if the two are no pair the round loses a try and both turn back.
// Game thread only.
#pragma once

#include <functional>

#include "engine/scene/MenuItemImage.h"

class MiniGameCardItem : public engine::MenuItemImage {
public:
    // cardState values.
    static constexpr int kFaceUp = 0;
    static constexpr int kFaceDown = 1;
    static constexpr int kTurning = 2;

    static constexpr float kHalfTurnSeconds = 0.3f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kNarrowScaleX = 0.2f;

    // An image button of the three picture paths calling `callback` with the card, face down
    // and without a partner; null when the normal picture cannot be loaded.
    static MiniGameCardItem* createCardItem(const char* normal, const char* selected, const char* disabled,
                                            std::function<void(MiniGameCardItem*)> callback);

    void initCardPicType(int type) { cardPicType_ = type; }
    // Turns face up; `pre` is the first card of the pair when this is the second, else null.
    void turnFrontWithPreItem(MiniGameCardItem* pre);
    void turnBack();
    // The steps of the two turns.
    void turnFrontCallBack();
    void turnFrontCallBackEnd();
    void turnBackCallBack();
    void turnBackCallBackEnd();

    bool isPair(const MiniGameCardItem* other) const { return other && other->cardPicType_ == cardPicType_; }

    int getCardState() const { return cardState_; }
    int getCardPicType() const { return cardPicType_; }
    MiniGameCardItem* getPreItem() const { return preItem_; }

    // The front picture of a type ("p%d.png", type + 1) and the back, as paths.
    static const char* frontPicture(int type);
    static const char* backPicture();

private:
    void showPicture(const char* file);

    MiniGameCardItem* preItem_ = nullptr;  // a sibling in the same menu
    int cardState_ = kFaceDown;
    int cardPicType_ = 0;
};
