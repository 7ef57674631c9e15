// The pause screen, pushed over the game scene by the HUD's pause button: a top bar with the
// title and a close button, and a panel with restart and quit. Close plays the button sound and
// 0.5 s later asks for the banner again and pops the screen (the game resumes where it stood;
// a second close meanwhile changes nothing). Restart pops the screen and replaces the game by a
// new round of the same game. Quit pops the screen and the game and replaces the hub by a new
// one. The back key opens the exit dialog, as on every mini-game screen. Game thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGameBaseLayer.h"

namespace engine {
class Scene;
}

class MiniGamePause : public MiniGameBaseLayer {
public:
    // A scene: the background at z 0, the pause layer at z 1 and its bar layer at z 4.
    static engine::Scene* scene();
    static MiniGamePause* create();
    // Remembers the game of the round (globle_GameId now), for restart.
    MiniGamePause();
    bool init() override;
    void update(float dt) override {}

    void closePause(engine::Ref* sender);
    void closePage(float delay);
    void Restart(engine::Ref* sender);
    void Quit(engine::Ref* sender);

    int getGameId() const { return gameId_; }
    engine::Layer* getBarLayer() const { return barLayer_.get(); }

    static constexpr float kCloseDelay = 0.5f;

private:
    void addTopBar();
    void addPanel();

    engine::Size size_;
    engine::RefPtr<engine::Layer> barLayer_;
    int gameId_;
};
