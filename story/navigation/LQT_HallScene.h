// The level map between the title and the five story levels. Level n is open once the current
// girl has passed level n - 1; a blinking marker stands on the level to play next. An open
// level leads to its introduction card, the back button to the title. Every entry builds a new
// map, so it shows the passes as stored at that moment.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/RMBaseScene.h"

namespace engine {
class Layer;
class MenuItemImage;
class Scene;
class Sprite;
class Touch;
class Event;
} // namespace engine

class LQT_HallScene : public RMBaseScene {
public:
    static constexpr int kLevelCount = 5;
    static constexpr int kFirstLevelTag = 100;

    LQT_HallScene() = default;
    ~LQT_HallScene() override;

    // The hall layer at z 0 and the back-button layer at z 10.
    static engine::Scene* scene();
    static LQT_HallScene* create();
    bool init() override;
    void initMenu();

    // The highest level the current girl has passed, 0 to 7 (the highest set flag decides).
    int getMaxLevelPassed();
    // Whether `level` is the one to play next. The girl plays no part.
    bool bMaxStagePlayed(int girl, int level);

    void selectedLevel(engine::Ref* sender);
    void goToLevelScene();
    void leftMenuCallBack();

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getMap() const { return map_; }
    engine::MenuItemImage* getLevelButton(int index) const;
    engine::MenuItemImage* getBackButton() const { return backItem_; }
    // Null when every level is passed.
    engine::Sprite* getMarker() const { return marker_; }
    int getChosenLevel() const { return chosenLevel_; }

private:
    engine::Size designSize_;
    engine::RefPtr<engine::Layer> backLayer_;  // held from init to the destructor
    engine::Sprite* map_ = nullptr;
    std::vector<engine::MenuItemImage*> levelButtons_;
    engine::MenuItemImage* backItem_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    int currentGirl_ = -1;
    int levelCount_ = 0;
    int maxLevelPassed_ = 0;
    int chosenLevel_ = 0;
};
