// What the hub's grid asks its owner: how many cells, how many to a row, how big one is (in the
// 320-wide base; the grid scales it to the window) and the cell button for an index from 0.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class MenuItem;
}

class MiniGameScrollView;

class MiniGameScrollViewDelegate {
public:
    virtual ~MiniGameScrollViewDelegate() = default;
    virtual int numberOfCellInScrollView(MiniGameScrollView* view) = 0;
    virtual int numberOfCellInARow(MiniGameScrollView* view) = 0;
    virtual engine::Size sizeOfCellInScrollView(MiniGameScrollView* view) = 0;
    virtual engine::MenuItem* itemInScrollViewAtIndex(MiniGameScrollView* view, int index) = 0;
};
