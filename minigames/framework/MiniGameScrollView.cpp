/*
 * Lays out a grid of menu items, supplied by a delegate, in a vertically scrolling container. The
 * view is its own scroll delegate, while shDelegate_ supplies the cell size, counts and items.
 * After the delegate is set, reloadData asks it for these and builds a fresh container and menu.
 * During a drag the view compares the offset with the one at touch start, and past the tap slop it
 * disables the cells so that a scroll doesn't also press one; the end or cancellation of the touch
 * enables them again.
 */
#include "minigames/framework/MiniGameScrollView.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameScrollViewDelegate.h"
#include "minigames/framework/MiniGameUtil.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kCellBaseWidth = 320;     // the delegate's cell size is for a window this wide
constexpr float kLeftMargin = 0.02f;      // of the design width
constexpr float kBottomMargin = 0.2f;     // of the design height
constexpr int kGridZ = 1;

} // namespace

MiniGameScrollView* MiniGameScrollView::createWithSize(const Size& viewSize, Node* container) {
    auto* view = createWithInit<MiniGameScrollView>(&MiniGameScrollView::initWithViewSize, viewSize, container);
    if (view) view->initScrollView();
    return view;
}

// Clears shDelegate_, so the delegate has to be set after createWithSize, as the popup method
// does.
void MiniGameScrollView::initScrollView() {
    shDelegate_ = nullptr;
    setDelegate(this);
    cellCount_ = 0;
    touchStartOffset_ = 0;
    cellSize_ = Size();
    scrollEnabled_ = true;
}

void MiniGameScrollView::reloadData() {
    setTouchEnabled(true);
    setDelegate(this);
    cellCount_ = 0;
    cellSize_ = Size();
    // Until a new menu is built, setCellsEnabled has nothing to act on and returns.
    cellMenu_ = nullptr;
    if (!shDelegate_) return;

    const float W = kMiniGameSizeDevice.width;
    const float H = kMiniGameSizeDevice.height;
    const Size base = shDelegate_->sizeOfCellInScrollView(this);
    // In a window 640 wide the factor is 2, so a 100 x 120 cell becomes 200 x 240.
    const float toWindow = Director::getInstance()->getWinSize().width / kCellBaseWidth;
    cellSize_ = Size(base.width * toWindow, base.height * toWindow);
    cellCount_ = shDelegate_->numberOfCellInScrollView(this);
    const int perRow = shDelegate_->numberOfCellInARow(this);
    if (cellCount_ < 0 || perRow <= 0) {
        log("MiniGameScrollView: %d cells, %d to a row: nothing to lay out", cellCount_, perRow);
        cellCount_ = 0;
        return;
    }
    // Rounds up: 10 cells at 3 to a row make 4 rows with 1 in the last, while 9 make 3 full rows.
    // No cells give 0 rows and an empty menu.
    const int rows = (cellCount_ + perRow - 1) / perRow;
    const int lastRow = cellCount_ % perRow == 0 ? perRow : cellCount_ % perRow;
    // One row more than needed: 4 rows of 240 give a height of 1200.
    const float contentHeight = static_cast<float>(rows + 1) * cellSize_.height;

    Layer* container = Layer::create();
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    container->setContentSize(Size(getContentSize().width, contentHeight));
    setContainer(container);
    container->setLocalZOrder(-1);
    // Content that fits the view turns scrolling off, and the touch handlers then do nothing.
    scrollEnabled_ = contentHeight > getViewSize().height;
    setDirection(Direction::VERTICAL);

    std::vector<MenuItem*> cells;
    for (int i = 0; i < rows; ++i) {
        const int inRow = i == rows - 1 ? lastRow : perRow;
        for (int j = 0; j < inRow; ++j) {
            MenuItem* cell = shDelegate_->itemInScrollViewAtIndex(this, i * perRow + j);
            // A missing item leaves a gap, since the others are placed by row and column and don't
            // move up.
            if (!cell) continue;
            cell->setAnchorPoint(Vec2(0.5f, 1));
            // The anchor is the middle of the cell's top edge, and rows count down from the top.
            // With 4 rows of 3 and 200 x 240 cells, index 4 is in row 1, column 1: x is 200 + 100
            // and y is 3 x 240 = 720, each plus its margin.
            cell->setPosition(static_cast<float>(j) * cellSize_.width + cellSize_.width / 2 + kLeftMargin * W,
                              static_cast<float>(rows - i) * cellSize_.height + kBottomMargin * H);
            cells.push_back(cell);
        }
    }
    cellMenu_ = Menu::createWithArray(cells);
    cellMenu_->setAnchorPoint(Vec2(0, 0));
    cellMenu_->setPosition(Vec2(0, 0));
    container->addChild(cellMenu_);
    // Starts with the top of the content at the top of the view: a view 800 high over content of
    // 1200 gives an offset of -400.
    setContentOffset(Vec2(0, getViewSize().height - contentHeight), false);
    updateInset();
}

Layer* MiniGameScrollView::showPopupScrollViewWithDelegate(MiniGameScrollViewDelegate* delegate) {
    PXAD::showAD(false);
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    Layer* holder = Layer::create();
    MiniGameUtil::scaleLayerToLeftbottom(holder, kMiniGameSizeDevice);
    running->addChild(holder, kGridZ);
    const Size win = Director::getInstance()->getWinSize();
    const float W = kMiniGameSizeDevice.width;
    // Keeps the design width and takes the window's proportions: 768 wide in a 640 x 960 window
    // gives a height of 1152.
    MiniGameScrollView* view = createWithSize(Size(W, W * win.height / win.width));
    if (!view) return holder;
    view->setSHDelegate(delegate);
    view->setAnchorPoint(Vec2(0, 0));
    view->setPosition(Vec2(0, 0));
    view->reloadData();
    holder->addChild(view);
    return holder;
}

bool MiniGameScrollView::onTouchBegan(Touch* touch, Event* event) {
    // Refusing the touch here means this view does not claim it.
    if (!scrollEnabled_) return false;
    // Taken before the base class sees the touch, as the reference for the whole drag.
    touchStartOffset_ = getContentOffset().y;
    return ScrollView::onTouchBegan(touch, event);
}

void MiniGameScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (!scrollEnabled_) return;
    ScrollView::onTouchMoved(touch, event);
}

void MiniGameScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (!scrollEnabled_) return;
    ScrollView::onTouchEnded(touch, event);
    setCellsEnabled(true);
}

void MiniGameScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (!scrollEnabled_) return;
    ScrollView::onTouchCancelled(touch, event);
    // A cancelled drag must not leave the grid dead.
    setCellsEnabled(true);
}

void MiniGameScrollView::scrollViewDidScroll(ScrollView*) {
    // Offset changes outside a drag, such as the one made by reloadData, must not disable the
    // cells.
    if (!isDragging()) return;
    // Measured from the start of the touch, not from the last event, so many small moves add up.
    // Dragging back within the slop doesn't enable the cells again.
    const float moved = touchStartOffset_ - getContentOffset().y;
    if (moved > kTapSlop || moved < -kTapSlop) setCellsEnabled(false);
}

void MiniGameScrollView::setCellsEnabled(bool enabled) {
    if (!cellMenu_) return;
    cellMenu_->setEnabled(enabled);
    for (Node* child : cellMenu_->childrenInOrder())
        if (auto* cell = dynamic_cast<MenuItem*>(child)) cell->setEnabled(enabled);
}
