// The introduction card before each story level: the level's picture with the current girl's
// portrait, the title on a strip along the top, start at the strip's right end and back at its
// left. Start opens the level 0.6 s after the tap (once); back returns to the level map. The
// card asks the Java side for an interstitial 0.6 s after it comes on screen.
#pragma once

#include "engine/base/RefPtr.h"
#include "ui/RMBaseScene.h"

namespace engine {
class Layer;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

class LQT_SelectLevelTipLayer : public RMBaseScene {
public:
    static constexpr float kChartBoostDelay = 0.6f;
    static constexpr float kStartDelay = 0.6f;

    LQT_SelectLevelTipLayer() = default;
    ~LQT_SelectLevelTipLayer() override;

    // The card layer at z 1, then the back-button and start-button layers at z 2.
    static engine::Scene* scene(int level);
    static LQT_SelectLevelTipLayer* create(int level);
    virtual bool init(int level);
    void onEnter() override;

    void loadCB(float);
    void clickStart(engine::Ref* sender);
    void goStart(float);
    void goBack();

    // The number of the level picture "ui_smt_%d.png" for a level and a girl.
    static int levelPictureNumber(int level, int girl);
    // The level's own scene, or null (with a log line) for a level that has none yet.
    static engine::Scene* createLevelScene(int level);

    int getLevel() const { return level_; }
    engine::MenuItemImage* getStartButton() const { return startItem_; }
    engine::MenuItemImage* getBackButton() const { return backItem_; }
    engine::Sprite* getLevelPicture() const { return levelPicture_; }

private:
    using RMBaseScene::init;

    int level_ = 0;
    int currentGirl_ = 0;
    engine::RefPtr<engine::Layer> backLayer_;  // held from init to the destructor
    engine::RefPtr<engine::Layer> startLayer_;
    engine::MenuItemImage* startItem_ = nullptr;
    engine::MenuItemImage* backItem_ = nullptr;
    engine::Sprite* levelPicture_ = nullptr;
};
