// The card-memory game (game 7): sixteen cards face down in a 4 x 4 grid, eight pairs of
// pictures from eight of the nine picture groups. The player turns two cards over; a pair
// stays face up, a mismatch turns both back and costs a try. The score is the tries left: 60
// at the start, never rising. The round ends when all sixteen cards are face up or the score
// reaches 0; there is no clock. Its coins follow its own rule (MiniGameScoreRule). Game
// thread only.
#pragma once

#include "engine/base/RefVector.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/games/cardmemory/CarTpye.h"
#include "minigames/games/cardmemory/MiniGameCardItem.h"

namespace engine {
class Menu;
class Scene;
} // namespace engine

class MiniGameCommomBgLayer;

// The picture groups of the current deal, one per pair; −1 when not chosen.
extern int cardMemoryPicTypeArry[8];

class MiniGameCardMemoryLayer : public MiniGameBaseLayer,
                                public MiniGameCountDownFinishedDelegate,
                                public MiniGameGameOverDelegate {
public:
    static constexpr int kGameId = 7;
    static constexpr int kCards = 16;
    static constexpr int kPairs = 8;
    static constexpr int kGroups = 9;
    static constexpr int kStartScore = 60;
    static constexpr float kCardWidth = 125;
    static constexpr float kCardHeight = 165;
    // gameState values.
    static constexpr int kWaiting = -1;
    static constexpr int kPlaying = 0;
    static constexpr int kOver = 1;

    // Tries left in the current round; every new game layer sets it to 60.
    static int score;

    static engine::Scene* scene();
    static MiniGameCardMemoryLayer* create();
    MiniGameCardMemoryLayer() = default;
    bool init() override;
    void update(float dt) override;

    void initCountDownLayer();
    void goStart() override;
    void ToResult() override;

    // The tap callback of every card.
    void selectCardItemMenuCallFunc(MiniGameCardItem* card);

    // The deal: the eight pictures into the slots, the cards laid out, one card dealt.
    void resetCardTypeInfo();
    bool bTypeSelected(int group) const;
    void initAllCardItem();
    void initCardInfo(MiniGameCardItem* card);
    // Whether one of the slots 0, 2, 4, ... below `count` holds `type`. Unused by the game.
    bool bPicSelected(int type, int count) const;
    // Does nothing.
    void updaScore() {}

    int getGameState() const { return gameState_; }
    int getBestScore() const { return bestScore_; }
    float getCardScale() const { return cardScale_; }
    const engine::RefVector<CarTpye>& getCardTypes() const { return cardTypes_; }
    // The cards in deal order (tags 1 to 16, row by row from the top).
    const engine::RefVector<MiniGameCardItem>& getCards() const { return cards_; }
    MiniGameCardItem* getFirstCard() const { return firstCard_; }
    MiniGameCardItem* getSecondCard() const { return secondCard_; }
    MiniGameCommomBgLayer* getHud() const { return uiLayer_; }

private:
    // The open pair has settled: both face down again, or both face up as a pair.
    bool openPairSettled() const;

    float cardScale_ = 1.0f;
    engine::RefVector<CarTpye> cardTypes_;
    engine::Size size_;
    bool waitingFirstCard_ = true;
    MiniGameCardItem* firstCard_ = nullptr;   // cards of cards_
    MiniGameCardItem* secondCard_ = nullptr;
    engine::Menu* cardMenu_ = nullptr;        // a child
    int gameState_ = kPlaying;
    engine::RefVector<MiniGameCardItem> cards_;
    int bestScore_ = 0;
    MiniGameCommomBgLayer* uiLayer_ = nullptr;  // a sibling in the game scene
};
