// The pre-game screen, pushed by the hub: the chosen game's name and instructions and a start
// button. Start plays the button sound and 0.5 s later replaces this screen by the game's
// scene, once however often it is tapped, so the game sits directly above the hub. It shows
// and starts the game in globle_GameId, whatever number `scene` is given; a game id without a
// scene logs one line and the screen stays. Game thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGameBaseLayer.h"

namespace engine {
class Scene;
}

class MiniGameReminder : public MiniGameBaseLayer {
public:
    // Background at z 0, the screen at z 1, its top layer at z 4. The number is not read.
    static engine::Scene* scene(int gameId);
    static MiniGameReminder* create();
    bool init() override;

    void initReminderLayer();
    void closeReminder(engine::Ref* sender);
    void closeScene(float delay);

    int getGameId() const { return gameId_; }
    engine::Layer* getTopLayer() const { return topLayer_.get(); }

    static constexpr float kStartDelay = 0.5f;

private:
    engine::Size size_;
    engine::RefPtr<engine::Layer> topLayer_;
    int gameId_ = -1;
};
