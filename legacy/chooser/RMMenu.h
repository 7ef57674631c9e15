// The chooser's menus (its cancel button, its cells): an engine menu whose exit runs only the
// plain node exit. Game thread only.
#pragma once

#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

class RMMenu : public engine::Menu {
public:
    RMMenu() = default;
    // The items as the menu's children; null when the menu cannot be initialised.
    static RMMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    void onEnter() override;
    void onExit() override;
};

// An image item with a lock flag (false once made) for owners that build their cells from it;
// the chooser itself never reads the flag.
class RMMenuLockItemImage : public engine::MenuItemImage {
public:
    RMMenuLockItemImage() = default;
    ~RMMenuLockItemImage() override = default;
    static RMMenuLockItemImage* createLockItem(const char* normalImage, const char* selectedImage,
                                               const char* disabledImage, Callback callback);
    virtual void initSprite() { isLocked_ = false; }
    bool isLocked() const { return isLocked_; }
    void setLocked(bool locked) { isLocked_ = locked; }

private:
    bool isLocked_ = false;
};
