// One target of the whack game: an image button that sits hidden in its hole, pops out with a
// kind (coin, double coin, shielded coin, clock, bomb), stays up for a while and sinks back,
// or is hit: a short grow-and-fade and a score pop-up, after which it rests in its hole again.
// A shielded coin keeps its place at the first hit and loses only its shield. Game thread only.
#pragma once

#include <functional>

#include "engine/scene/MenuItemImage.h"

namespace engine {
class Node;
}

// The kinds of target; the same numbers sit in int fields, where 255 means none.
enum whackType : int {
    whackTypeCoin = 0,
    whackTypeDoubleCoin = 1,
    whackTypeShieldedCoin = 2,
    whackTypeClock = 3,
    whackTypeBomb = 4,
};
constexpr int kWhackTypeNone = 255;
constexpr int kWhackTypeCount = 5;

// The pictures of kinds 0 to 4, in the game's folder.
extern const char* const picName[kWhackTypeCount];

class MiniGameWhackItem : public engine::MenuItemImage {
public:
    // State: up and hittable, hidden in its hole, or moving (popping out, sinking, hit).
    static constexpr int kUp = 0;
    static constexpr int kHidden = 1;
    static constexpr int kMoving = 2;

    // Seconds of each move.
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kLongStay = 2.0f;
    static constexpr float kShortStay = 1.5f;
    static constexpr float kPopUpRise = 70;

    // An image button of the three picture paths calling `callback` with the item; null when
    // the normal picture cannot be loaded.
    static MiniGameWhackItem* createCardItem(const char* normal, const char* selected, const char* disabled,
                                             std::function<void(MiniGameWhackItem*)> callback);
    // The rest values: hidden, no kind, shielded, not taken, both done flags set.
    virtual void initSprite();

    // Gives the item a kind; it is shielded again.
    void initCardPicType(int kind);
    void setInitPosition(const engine::Vec2& position) { restPosition_ = position; }
    // Shows the picture of `kind` as the normal and selected picture.
    void showKindPicture(int kind);
    // Shows `file` (a path) as the normal and selected picture.
    void showPicture(const char* file);

    // Pops out by `offset` and stays up (shorter once `seconds` is past 20, and for clocks and
    // bombs), then sinks.
    void goOut(const engine::Vec2& offset, int seconds);
    void goOutCallBack();
    void goOutCallBackEnd();
    void goIn(const engine::Vec2& offset);
    void goInCallBack();

    // The hit animation (the bomb's through displayBoomAction); cancels the pending sink.
    void bSelectedAndFadeOut();
    void displayBoomAction();
    void bSelectedAndFadeOutCallBack();
    // The score pop-up; adds the points to the round's score at once.
    void displayScore();
    void displayScoreEndCallBack(engine::Node* popUp);
    // Back in the hole: hidden, at rest, no kind, free.
    void resetItem();

    // Whether the two items have one kind.
    bool isPair(const MiniGameWhackItem* other) const { return other && other->kind_ == kind_; }
    // x unchanged.
    static float dynamicValue(float x) { return x; }

    // Points a scoring hit on `kind` gives.
    static int pointsFor(int kind);

    const engine::Vec2& getRestPosition() const { return restPosition_; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    int getKind() const { return kind_; }
    bool isTaken() const { return taken_; }
    void setTaken(bool taken) { taken_ = taken; }
    bool isShielded() const { return shielded_; }
    void setShielded(bool shielded) { shielded_ = shielded; }
    bool isPopUpDone() const { return popUpDone_; }
    bool isHitAnimationDone() const { return hitAnimationDone_; }

private:
    engine::Vec2 restPosition_;
    int state_ = kHidden;
    int kind_ = kWhackTypeNone;
    bool taken_ = false;
    bool shielded_ = true;
    bool popUpDone_ = true;
    bool hitAnimationDone_ = true;
};
