// A stand-in mini-game for the framework's tests: it plays any row of the game table, so a
// round's life (start overlay, HUD, pause, game over, result, best score and coins) can be
// played end to end before the real games exist. Each tap during play scores `pointsPerTap`;
// the round lasts `roundFrames` frames, reported to the HUD as seconds left; then the
// game-over overlay comes. Installed into the table by install(id), taken out by the guard's
// end.
#pragma once

#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameCountDownFinishedDelegate.h"
#include "minigames/framework/MiniGameGameOverDelegate.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameTapLayerFinishedDelegate.h"

namespace engine {
class Scene;
}

class MiniGameCommomBgLayer;

namespace minigametest {

class StandInGame : public MiniGameBaseLayer,
                    public MiniGameCountDownFinishedDelegate,
                    public MiniGameTapLayerFinishedDelegate,
                    public MiniGameGameOverDelegate {
public:
    // The settings of the rounds built from now on.
    struct Settings {
        int gameId = 6;
        int roundFrames = 600;
        int pointsPerTap = 1;
    };
    static Settings settings;

    // Puts the stand-in into row `id` of the table for as long as the guard lives.
    class Installed {
    public:
        explicit Installed(int id, int roundFrames = 600, int pointsPerTap = 1);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        int id_;
        MiniGameInfo::SceneFactory previous_;
    };

    static engine::Scene* scene();
    static StandInGame* create() { return engine::createWithInit<StandInGame>(); }
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void goStart() override;
    void ToResult() override;
    // Ends the round now, as its clock running out would.
    void finishNow();

    // -1 before goStart, 0 playing, 2 over.
    int getState() const { return state_; }
    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    int getBest() const { return best_; }
    int getFramesPlayed() const { return frames_; }
    int getTaps() const { return taps_; }
    MiniGameCommomBgLayer* getHud() const { return hud_; }

private:
    Settings round_;
    int state_ = -1;
    int score_ = 0;
    int best_ = 0;
    int frames_ = 0;
    int taps_ = 0;
    MiniGameCommomBgLayer* hud_ = nullptr;  // a sibling in the game scene
};

} // namespace minigametest
