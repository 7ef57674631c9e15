// The hub's grid: a vertically scrolling view whose cells (image buttons the delegate makes)
// sit in one menu, a number to a row, laid out from the top row down with the top of the
// content at the top of the view.
//
// Touch: a tap on a cell selects it; once the content has moved more than 5 units from where
// it stood when the finger came down, the cell menu and every cell are disabled, so the drag
// selects nothing; they are enabled again when the finger lifts (after the view has handled
// the lift, or the touch is cancelled). When all the content fits in the view the grid does not scroll and takes no
// touch of its own, while the cells stay tappable. Game thread only.
#pragma once

#include "engine/scene/ScrollView.h"
#include "engine/scene/ScrollViewDelegate.h"

namespace engine {
class Layer;
class Menu;
} // namespace engine

class MiniGameScrollViewDelegate;

class MiniGameScrollView : public engine::ScrollView, public engine::ScrollViewDelegate {
public:
    // Null when the view cannot be made. No container: the view makes its own.
    static MiniGameScrollView* createWithSize(const engine::Size& viewSize, engine::Node* container = nullptr);
    void initScrollView();
    // Not owned.
    void setSHDelegate(MiniGameScrollViewDelegate* delegate) { shDelegate_ = delegate; }
    MiniGameScrollViewDelegate* getSHDelegate() const { return shDelegate_; }
    // Asks the delegate again and lays the cells out afresh.
    void reloadData();

    // A full-window layer over the running scene (z 1) holding a new grid of `delegate`'s cells;
    // returns that layer (null without a running scene).
    static engine::Layer* showPopupScrollViewWithDelegate(MiniGameScrollViewDelegate* delegate);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    int getCellCount() const { return cellCount_; }
    const engine::Size& getCellSize() const { return cellSize_; }
    engine::Menu* getCellMenu() const { return cellMenu_; }
    bool isScrollEnabled() const { return scrollEnabled_; }

    // How far the content may move under a finger and still count as a tap.
    static constexpr float kTapSlop = 5;

private:
    void setCellsEnabled(bool enabled);

    MiniGameScrollViewDelegate* shDelegate_ = nullptr;
    int cellCount_ = 0;
    engine::Size cellSize_;
    engine::Menu* cellMenu_ = nullptr;  // held by the container
    float touchStartOffset_ = 0;
    bool scrollEnabled_ = true;
};
