/*
 * Shows a grid of cells in a pop-up and takes it down again. Opening creates a dimmed layer with
 * the scroll view in it, and reloadData asks the owner for sizes, counts and items and lays them
 * out in a fresh container. While the view is dragged, scrollViewDidScroll disables the cells and
 * the end of the touch enables them. Closing starts at the cancel button, tells the owner, plays
 * the shrink and fade, and finally removes the whole layer; closing_ keeps this from starting
 * twice by the button and keeps the cells disabled meanwhile.
 */
#include "legacy/chooser/RMScrollView.h"

#include <cmath>
#include <vector>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "legacy/chooser/RMMenu.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"
#include "ui/RMPopLayer.h"

using namespace engine;

RMUI::RMPopLayer* RMScrollView::showPopupScrollViewWithDelegate(RMScrollViewDelegate* delegate) {
    PXAD::showAD(false);
    Scene* running = Director::getInstance()->getRunningScene();
    RMUI::RMPopLayer* pop = RMUI::RMPopLayer::create();
    const Size win = Director::getInstance()->getWinSize();
    const float w = kSizeDevice.width;
    // The view has the design width and the window's proportions: with a design width of 640 and a
    // window of 750 x 1334 it is about 1138 high. A window width of 0 falls back to the design
    // height.
    const Size viewSize(w, win.width > 0 ? w * win.height / win.width : kSizeDevice.height);
    RMScrollView* view = createWithSize(viewSize, nullptr);
    if (!running || !pop || !view) {
        log("RMScrollView: cannot open the chooser");
        return nullptr;
    }
    pop->setIsSelfDismiss(false);
    running->addChild(pop, kPopLayerZ);
    pop->setColor(Color3B(0, 0, 0));
    pop->setOpacity(0);

    // initScrollView clears the owner, so the owner is set after it, and before reloadData, which
    // would otherwise build nothing.
    view->initScrollView();
    view->setRMDelegate(delegate);
    view->setAnchorPoint(Vec2(0, 0));
    view->setPosition(0, 0);
    view->reloadData();
    // The chooser must be the layer's first child, because removePopScrollView looks for it at
    // index 0.
    pop->addChild(view);

    pop->runAction(FadeTo::create(0.3f, 150));
    // reloadData left the cells at scale 0.1; this grows them to full size while the backdrop
    // darkens.
    if (view->cellMenu_)
        for (Node* cell : view->cellMenu_->getChildren()) cell->runAction(ScaleTo::create(0.3f, 1.0f));
    return pop;
}

RMScrollView* RMScrollView::createWithSize(const Size& size, Node* container) {
    return createWithInit<RMScrollView>(&RMScrollView::initWithViewSize, size, container);
}

void RMScrollView::initScrollView() {
    rmDelegate_ = nullptr;
    setDelegate(this);
    cellCount_ = 0;
    lastOffsetY_ = 0;
    cellSize_ = Size();
    scrollFlag_ = true;
}

void RMScrollView::reloadData() {
    setDelegate(this);
    cellCount_ = 0;
    cellSize_ = Size();
    // The old menu belongs to the container that is about to be replaced, so the pointer is
    // dropped first. If the method returns early, setCellsEnabled finds null and does nothing.
    cellMenu_ = nullptr;
    if (!rmDelegate_) {
        log("RMScrollView: no owner to fill the chooser");
        return;
    }
    const float contentWidth = getContainer() ? getContainer()->getContentSize().width : getViewSize().width;
    cellSize_ = rmDelegate_->sizeOfCellInScrollView(this);
    cellCount_ = rmDelegate_->numberOfCellInScrollView(this);
    int perRow = rmDelegate_->numberOfCellInARow(this);
    if (perRow < 1) {
        log("RMScrollView: %d cells a row is taken as 1", perRow);
        perRow = 1;
    }
    if (cellCount_ < 0) cellCount_ = 0;
    // Rounds up: 7 cells at 3 a row make 3 rows with 1 cell in the last; 6 cells make 2 rows, and
    // the last holds 3. With 0 cells there are no rows and the content is just the title row.
    const int rows = (cellCount_ + perRow - 1) / perRow;
    const int lastRowCells = cellCount_ % perRow == 0 ? perRow : cellCount_ % perRow;
    const float w = kSizeDevice.width;
    const float height = (rows + 1) * cellSize_.height;

    // The new content: one row more than the cells, on top, for the title bar.
    Layer* container = Layer::create();
    if (!container) return;
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(0, 0);
    container->setContentSize(Size(contentWidth, height));
    setContainer(container);
    // Content that fits the view needs no scrolling; the touch handlers then refuse or ignore
    // touches.
    if (height <= getViewSize().height) scrollFlag_ = false;

    Vec2 barAt(w / 2, height);
    if (Sprite* bar = Sprite::create("ui_slt.png")) {
        // Lowers the shared point by half the bar's height, so that the bar's top meets the top of
        // the content. The title and the cancel button reuse this point.
        barAt.y = height - bar->getContentSize().height / 2;
        bar->setPosition(barAt);
        container->addChild(bar);
        if (bar->getContentSize().width > 0) bar->setScale(w / bar->getContentSize().width);
    }
    if (Sprite* title = Sprite::create("ui_choose.png")) {
        title->setPosition(barAt);
        container->addChild(title);
    }
    setDirection(Direction::VERTICAL);

    if (MenuItemImage* cancel =
            MenuItemImage::create("ui_cancel.png", "ui_cancel.png", [this](Ref*) { removeScrollView(); })) {
        if (RMMenu* cancelMenu = RMMenu::createWithArray({cancel})) {
            cancelMenu->setPosition(w - cancel->getContentSize().width, barAt.y);
            cancelMenu->alignItemsHorizontallyWithPadding(w / 4);
            container->addChild(cancelMenu);
        }
    }

    std::vector<MenuItem*> cells;
    for (int i = 0; i < rows; ++i) {
        const int columns = i == rows - 1 ? lastRowCells : perRow;
        for (int j = 0; j < columns; ++j) {
            MenuItem* item = rmDelegate_->itemInScrollViewAtIndex(this, i * perRow + j);
            // A missing item leaves a gap: the others keep their places, since these come from the
            // row and column.
            if (!item) {
                log("RMScrollView: no item for cell %d", i * perRow + j);
                continue;
            }
            item->setAnchorPoint(Vec2(0.5f, 1.0f));
            // The anchor is the middle of the top edge. With 3 rows of cells 200 x 100 the content
            // is 400 high, and the first row's tops are at 300, leaving 100 for the title; the
            // second cell is centred on x = 300.
            item->setPosition(j * cellSize_.width + cellSize_.width / 2, (rows - i) * cellSize_.height);
            item->setScale(0.1f);
            cells.push_back(item);
        }
    }
    cellMenu_ = RMMenu::createWithArray(cells);
    if (cellMenu_) {
        cellMenu_->setAnchorPoint(Vec2(0, 0));
        cellMenu_->setPosition(0, 0);
        container->addChild(cellMenu_);
    }
    // Lines up the top of the content with the top of the view: a view of 1000 and content of 1600
    // give -600, and content of 400 gives +600.
    setContentOffset(Vec2(0, getViewSize().height - height), false);
    updateInset();
}

void RMScrollView::removeScrollView() {
    // The cancel button stays on screen while the chooser closes: the owner hears of it once.
    if (closing_) return;
    closing_ = true;
    AudioEngine::getInstance()->playEffect("sub_button.wav", false, 1.0f, 0.0f, 1.0f);
    RefGuard keep(this);  // the owner may take the chooser down while it is told
    if (rmDelegate_) rmDelegate_->didCloseScrollView();
    removePopScrollView();
}

void RMScrollView::removePopScrollView() {
    PXAD::showAD(true);
    // The pop layer is the running scene's last child and the chooser its first.
    RMScrollView* view = nullptr;
    if (Scene* running = Director::getInstance()->getRunningScene()) {
        auto children = running->getChildren();
        if (children.size() > 0) {
            auto popChildren = children.at(children.size() - 1)->getChildren();
            if (popChildren.size() > 0) view = dynamic_cast<RMScrollView*>(popChildren.at(0));
        }
    }
    if (!view) {
        log("RMScrollView: the chooser is not the top of the running scene; closing this one");
        view = this;
    }
    // The view found may be another object than this one, so the mark is set on that view; from
    // then on setCellsEnabled will not enable its cells.
    view->closing_ = true;
    if (view->cellMenu_) {
        for (Node* cell : view->cellMenu_->getChildren()) {
            if (auto* item = dynamic_cast<MenuItem*>(cell)) item->setEnabled(false);
            cell->runAction(ScaleTo::create(0.3f, 0.1f));
        }
    }
    // The fade takes 0.3 s like the shrinking of the cells, so the layer goes when both are
    // finished.
    view->runAction(Sequence::create(FadeTo::create(0.3f, 0), CallFunc::create([view] { view->removeCallFunc(); }),
                                     nullptr));
}

void RMScrollView::removeCallFunc() {
    // Removes the parent rather than the view, so that the dimmed layer goes along with the
    // chooser.
    if (Node* pop = getParent()) pop->removeFromParentAndCleanup(true);
}

bool RMScrollView::onTouchBegan(Touch* touch, Event* event) {
    return scrollFlag_ ? ScrollView::onTouchBegan(touch, event) : false;
}

void RMScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (scrollFlag_) ScrollView::onTouchMoved(touch, event);
}

void RMScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (!scrollFlag_) return;
    ScrollView::onTouchEnded(touch, event);
    setCellsEnabled(true);
}

void RMScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (!scrollFlag_) return;
    ScrollView::onTouchCancelled(touch, event);
    // A cancelled drag would otherwise leave the cells disabled for good.
    setCellsEnabled(true);
}

void RMScrollView::scrollViewDidScroll(ScrollView*) {
    const float y = getContentOffset().y;
    // The limit applies to the step between two callbacks, not to the whole drag: from -600 to
    // -594 disables the cells, from -600 to -596 does not. Offsets set by code, as in reloadData,
    // do not count unless a drag is going on.
    if (isDragging() && std::fabs(lastOffsetY_ - y) > kDragLimit) setCellsEnabled(false);
    lastOffsetY_ = y;
}

void RMScrollView::setCellsEnabled(bool enabled) {
    if (!cellMenu_) return;
    if (enabled && closing_) return;  // cells of a closing chooser stay disabled
    cellMenu_->setEnabled(enabled);
    for (Node* cell : cellMenu_->getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(cell)) item->setEnabled(enabled);
}
