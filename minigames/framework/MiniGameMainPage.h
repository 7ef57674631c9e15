// The mini-game hub: a top bar with a close button and, from the first frame on, a grid of the
// nine games, two to a row. A cell records its game in globle_GameId and pushes the pre-game
// screen. Close (once; the button is disabled at the first tap) pops the hub 0.6 s later, so
// the scene that opened it resumes where it was. The coin counter on the bar is built hidden;
// while it counts in the coins of a credited round (never, in this game) cells and close do
// nothing. Game thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGameBaseLayer.h"
#include "minigames/framework/MiniGameScrollViewDelegate.h"

namespace engine {
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

class MiniGameImageLabelSprite;

class MiniGameMainPage : public MiniGameBaseLayer, private MiniGameScrollViewDelegate {
public:
    // A new hub scene: background at z 0, the hub at z 1 (nine cells), its top bar at z 4.
    // With `keepProp` false the shared prop record is cleared first. The number is not read.
    static engine::Scene* scene(int from, bool keepProp);
    static MiniGameMainPage* create();
    bool init() override;
    void update(float dt) override;

    void selectCellInScrollItemMenuCallFunc(engine::Ref* sender);
    void closeMainPage(engine::Ref* sender);
    void goBack(float delay);
    // The coin fly-in, only after a round's coins were credited (getCoin not 0): a coin flies
    // from the played game's cell to the counter, and the counter counts up to "My_Coins".
    void moveCoinToAim(float delay);
    void addCoinUpdate(float delay);
    bool areCoinsSettled() const { return coinsSettled_; }
    int getShownCoins() const { return shownCoins_; }

    void setCellCount(int count) { cellCount_ = count; }
    bool isGridShown() const { return gridShown_; }
    engine::Layer* getTopBarLayer() const { return topBarLayer_.get(); }
    engine::MenuItemImage* getCloseButton() const { return closeButton_; }
    engine::Node* getCoinCounter() const { return coinCounter_; }

    static constexpr int kCellCount = 9;
    static constexpr float kCloseDelay = 0.6f;

private:
    int numberOfCellInScrollView(MiniGameScrollView* view) override { return cellCount_; }
    int numberOfCellInARow(MiniGameScrollView* view) override { return kCellsInARow; }
    engine::Size sizeOfCellInScrollView(MiniGameScrollView* view) override { return kCellSize; }
    engine::MenuItem* itemInScrollViewAtIndex(MiniGameScrollView* view, int index) override;

    void addCoinCounter(engine::Node* bar);
    void startCoinFlyIn();
    // The grid over the hub's scene (running), or null.
    MiniGameScrollView* findGrid() const;

    static constexpr int kCellsInARow = 2;
    static constexpr engine::Size kCellSize{152, 152};

    engine::Size size_;
    engine::RefPtr<engine::Layer> topBarLayer_;
    int cellCount_ = 0;
    bool gridShown_ = false;
    engine::MenuItemImage* closeButton_ = nullptr;  // in the bar's menu
    engine::Node* coinCounter_ = nullptr;            // a child of the bar, hidden
    MiniGameImageLabelSprite* coinLabel_ = nullptr;
    engine::Vec2 coinTarget_;                        // the counter's coin slot, in the window
    engine::Sprite* flyingCoin_ = nullptr;           // in the top bar layer while it flies
    int shownCoins_ = 0;
    bool coinsSettled_ = true;
    int countStep_ = 1;
};
