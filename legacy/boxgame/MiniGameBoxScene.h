// The choose-a-box bonus screen: one, two or three closed boxes on a panel; the tapped box flies
// to the middle and opens; the winning box shows the current prop of MiniGameSharedService and
// stores it as won, another shows a consolation; Done, once it is enabled, leaves the screen.
// Its own scene, which the caller pushes; Done pops that scene and nothing else. The back key
// does nothing here. Frames of 1/60 s drive the steps. Game thread only.
#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/MenuItem.h"
#include "minigames/framework/MiniGameBaseLayer.h"

namespace engine {
class Menu;
class Scene;
class Sprite;
} // namespace engine
namespace MINIGAMEUI {
class MiniGamePopLayer;
}

class MiniGameBoxScene : public MiniGameBaseLayer {
public:
    enum State { kChoosing = 0, kOpening = 1, kResultShown = 2, kWaiting = 3, kDoneAllowed = 4, kLeft = 5 };
    static constexpr int kFirstBoxTag = 10;
    static constexpr int kOpeningFrames = 30;
    static constexpr int kResultFrames = 30;
    static constexpr int kWaitFrames = 120;

    // A new scene holding the game with `boxCount` boxes (below 1 counts as 1); push it.
    static engine::Scene* scene(int boxCount);
    static MiniGameBoxScene* create();
    ~MiniGameBoxScene() override = default;
    // The plain layer's set-up (not the base's, which would switch the back key on).
    bool init() override;
    void update(float dt) override;

    void InitBox();
    void OpenBox(engine::Ref* sender);
    void DoneProcess(engine::Ref* sender);

    int getState() const { return state_; }
    int getWinningTag() const { return winningTag_; }
    bool getIsWon() const { return won_; }
    int getBoxCount() const { return boxCount_; }
    const engine::RefVector<engine::MenuItem>& getBoxes() const { return boxes_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::Menu* getDoneMenu() const { return doneMenu_; }

private:
    void showResult();

    MINIGAMEUI::MiniGamePopLayer* popLayer_ = nullptr;
    engine::Menu* doneMenu_ = nullptr;
    engine::Menu* boxMenu_ = nullptr;
    engine::Sprite* openedBox_ = nullptr;
    int winningTag_ = 0;
    bool won_ = false;
    engine::Sprite* panel_ = nullptr;
    int state_ = kChoosing;
    int frameCounter_ = 0;
    engine::Size panelSize_;
    engine::RefVector<engine::MenuItem> boxes_;
    int boxCount_ = 0;
    engine::Scene* scene_ = nullptr;  // the scene scene() made for it (its parent)
};
