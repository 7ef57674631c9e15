// A layer of menu items with one swallowing touch listener. It claims a touch only when the
// menu is enabled, it and all its ancestors are visible, and an enabled visible item is under
// the finger (tested in the item's own space through every parent transform). The item is
// selected on begin, the selection follows the finger, and the item under the finger fires when
// it lifts. Opacity and colour cascade to the items.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    static Menu* create();
    // Items up to a terminating nullptr.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    Menu() = default;
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stacks the items, centred on the menu's origin, with `padding` between them.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    // The item that claimed the current touch, if any.
    MenuItem* getSelectedItem() const { return selectedItem_; }

protected:
    // The topmost enabled visible item under the touch.
    virtual MenuItem* getItemForTouch(Touch* touch);

private:
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;  // a child, so the menu holds it
};

} // namespace engine
