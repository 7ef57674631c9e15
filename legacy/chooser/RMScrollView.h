// The pop-up grid chooser: a dimmed modal layer on the running scene holding a vertical scroll
// view with a title bar, a cancel button and a grid of cells that its owner (the delegate)
// supplies. The cells grow in over 0.3 s when it opens and shrink away when it closes; cancel
// tells the owner once and the chooser leaves the scene 0.3 s later. A grid taller than the
// view scrolls; a drag of more than 5 units disables the cells until the finger lifts, so a drag
// never chooses a cell. Game thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/ScrollViewDelegate.h"

namespace engine {
class MenuItem;
}
namespace RMUI {
class RMPopLayer;
}
class RMMenu;
class RMScrollView;

class RMScrollViewDelegate {
public:
    virtual ~RMScrollViewDelegate() = default;
    virtual int numberOfCellInScrollView(RMScrollView* view) = 0;
    // At least 1 (an answer below 1 is taken as 1, with a log line).
    virtual int numberOfCellInARow(RMScrollView* view) = 0;
    virtual engine::Size sizeOfCellInScrollView(RMScrollView* view) = 0;
    // A fresh item without a parent for cell `index` (row by row from the top, left to right).
    virtual engine::MenuItem* itemInScrollViewAtIndex(RMScrollView* view, int index) = 0;
    virtual void didCloseScrollView() = 0;
};

class RMScrollView : public engine::ScrollView, public engine::ScrollViewDelegate {
public:
    static constexpr int kPopLayerZ = 10;
    static constexpr float kDragLimit = 5.0f;

    // Opens the chooser over the running scene; the pop layer that holds it, or null.
    static RMUI::RMPopLayer* showPopupScrollViewWithDelegate(RMScrollViewDelegate* delegate);
    // A view of `size` on `container` (the engine's default when null); initScrollView not run.
    static RMScrollView* createWithSize(const engine::Size& size, engine::Node* container);
    ~RMScrollView() override = default;

    void setRMDelegate(RMScrollViewDelegate* delegate) { rmDelegate_ = delegate; }
    // Clears the delegate and counts, makes the view its own scroll delegate and lets touches
    // scroll (the engine view's own listener, in front of the content, carries all four phases).
    void initScrollView();
    void reloadData();
    // The cancel button: the click, the owner told, the closing. Once only.
    void removeScrollView();
    // The closing: the banner back, the cells shrinking, the view fading, then removeCallFunc.
    void removePopScrollView();
    virtual void removeCallFunc();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    RMMenu* getCellMenu() const { return cellMenu_; }
    int getCellCount() const { return cellCount_; }
    bool getScrollFlag() const { return scrollFlag_; }
    bool isClosing() const { return closing_; }

private:
    void setCellsEnabled(bool enabled);

    RMScrollViewDelegate* rmDelegate_ = nullptr;
    int cellCount_ = 0;
    engine::Size cellSize_;
    RMMenu* cellMenu_ = nullptr;
    float lastOffsetY_ = 0;
    bool scrollFlag_ = false;
    bool closing_ = false;
};
