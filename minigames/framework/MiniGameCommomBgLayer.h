// The head-up display of a round: the ad strip and the game bar across the top, the pause
// button at the bar's right end, the clock and its seconds (only with a timer) and the score.
// The game reports (seconds, score) each frame with getScoreAndTimer; the next frame draws
// them. A negative value is not drawn (the label keeps its digits). From 10 seconds down, the
// count sound plays once at each new lower value. The pause button stops the sound effects
// and pushes the pause screen. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class MiniGameImageLabelSprite;

class MiniGameCommomBgLayer : public engine::Layer {
public:
    // With its deferred release pending; built at once (null when the layer cannot be made).
    static MiniGameCommomBgLayer* creatUILayer(bool showTimer, int seconds);
    // An empty scene.
    static engine::Scene* scene();

    bool init() override;
    void update(float dt) override;

    // Seconds first.
    void getScoreAndTimer(int seconds, int score);
    // The pause button.
    void Pause(engine::Ref* sender);
    void initTimer();

    bool getIsPaused() const { return isPaused_; }
    void setIsPaused(bool paused) { isPaused_ = paused; }
    engine::Layer* getBarLayer() const { return barLayer_; }
    MiniGameImageLabelSprite* getTimerLabel() const { return timerLabel_; }
    MiniGameImageLabelSprite* getScoreLabel() const { return scoreLabel_; }

    static constexpr int kBarLayerZ = 5;
    // Where the count sound starts: it plays first when the seconds fall below this.
    static constexpr int kFirstTick = 11;

private:
    MiniGameCommomBgLayer(bool showTimer, int seconds) : showTimer_(showTimer), time_(seconds) {}
    void addBar();

    engine::Size size_;
    engine::Layer* barLayer_ = nullptr;  // a child
    bool showTimer_;
    int lastTick_ = kFirstTick;
    MiniGameImageLabelSprite* timerLabel_ = nullptr;  // children of the bar layer
    int time_;
    MiniGameImageLabelSprite* scoreLabel_ = nullptr;
    int score_ = 0;
    bool isPaused_ = false;
};
