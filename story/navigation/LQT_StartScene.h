// The title screen: the logo over the title picture, the play button that leads to the level
// map, the mini-games button, the music switch and the shared promotion widgets. The first
// screen at launch and where the level map's back button returns.
#pragma once

#include "engine/base/RefPtr.h"
#include "ui/RMBaseScene.h"

namespace engine {
class Layer;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

class LQT_StartScene : public RMBaseScene {
public:
    LQT_StartScene() = default;
    ~LQT_StartScene() override;

    // The whole title, not yet running.
    static engine::Scene* scene();
    // Null when the base initialisation fails.
    static LQT_StartScene* create();
    bool init() override;

    void toStart(engine::Ref* sender);
    void toMini(engine::Ref* sender);
    void toMusic(engine::Ref* sender);

    engine::MenuItemImage* getPlayButton() const { return playItem_; }
    engine::MenuItemImage* getMusicButton() const { return musicItem_; }
    engine::MenuItemImage* getMiniGamesButton() const { return miniItem_; }
    engine::Sprite* getLogo() const { return logo_; }

private:
    // The music button's pictures for the switch's state.
    void showMusicPictures(bool on);

    // Held from init until scene() has attached them.
    // Held from init to the destructor; scene() also makes them children of the scene.
    engine::RefPtr<engine::Layer> logoLayer_;
    engine::RefPtr<engine::Layer> miniLayer_;
    engine::RefPtr<engine::Layer> musicLayer_;
    engine::RefPtr<engine::Layer> playLayer_;

    engine::MenuItemImage* playItem_ = nullptr;
    engine::MenuItemImage* musicItem_ = nullptr;
    engine::MenuItemImage* miniItem_ = nullptr;
    engine::Sprite* logo_ = nullptr;
};
