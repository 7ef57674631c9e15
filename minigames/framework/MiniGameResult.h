// The result screen, added over the game scene by ToResult: a panel with the round's score and
// the best score (centred digits), the coins built but hidden, and a quit button. A
// transparent modal layer keeps every touch from the game and its HUD. Quit answers from the
// screen's 32nd frame on (earlier taps do nothing, not even a sound); it then pops the game
// scene and replaces the hub by a new one. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace MINIGAMEUI {
class MiniGamePopLayer;
}

class MiniGameImageLabelSprite;

// The coins of the last round that were credited (upLoadData); the hub flies them into its
// coin counter and sets this back to 0. No screen of the game credits a round's coins.
extern int getCoin;

class MiniGameResult : public engine::Layer {
public:
    // A holder (a bare scene node) with a new result layer at z 0 showing the three values;
    // the caller adds it to the game scene at z 10.
    static engine::Node* scene(int score, int coins, int best);
    static MiniGameResult* create();
    // Remembers the game of the round (globle_GameId now).
    MiniGameResult();
    bool init() override;
    void update(float dt) override;

    void initResultLayer();
    void Quit(engine::Ref* sender);

    // Kept for screens that credit a round's coins; none of this game's screens calls them.
    // "game over" growing and fading over the dimming game.
    void initGameOver();
    // From the 31st frame on: credits the coins and replaces the game by a new round of it.
    void Restart(engine::Ref* sender);
    // Adds the round's coins to "My_Coins" (flushed and announced when the count changes) and
    // records them in getCoin.
    void upLoadData();

    int getGameId() const { return gameId_; }
    int getScore() const { return score_; }
    int getCoins() const { return coins_; }
    int getBest() const { return best_; }
    bool isReady() const { return ready_; }
    int getFrameCount() const { return frameCount_; }
    MiniGameImageLabelSprite* getScoreLabel() const { return scoreLabel_; }
    MiniGameImageLabelSprite* getCoinLabel() const { return coinLabel_; }
    MiniGameImageLabelSprite* getBestLabel() const { return bestLabel_; }
    engine::Sprite* getPanel() const { return panel_; }

    // Frames the screen counts before it is ready; quit answers once the count passes it again.
    static constexpr int kReadyFrames = 30;

private:
    MiniGameImageLabelSprite* addDigits(const char* prefix, const engine::Vec2& position, int value,
                                        int alignment);

    int gameId_;
    int score_ = 0;
    int coins_ = 0;
    int best_ = 0;
    MINIGAMEUI::MiniGamePopLayer* popLayer_ = nullptr;  // a child
    MiniGameImageLabelSprite* scoreLabel_ = nullptr;    // children of the panel
    MiniGameImageLabelSprite* coinLabel_ = nullptr;
    MiniGameImageLabelSprite* bestLabel_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    bool ready_ = false;
    int frameCount_ = 0;
};
