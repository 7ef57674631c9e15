// The older pause menu: a board with back (closes it), home (only the click sound) and share
// (draws GameSharedService's share nodes into "screen.png" in the writable directory and hands
// that picture to the system share sheet). A tap outside the board closes nothing. Game thread
// only; the share completion touches nothing of the menu.
#pragma once

#include "engine/scene/Layer.h"

namespace RMUI {
class RMPopLayer;
}

// What the pause menu's opener is; the menu stores it and calls nothing on it.
class UI_PauseMenuDelegate {
public:
    virtual ~UI_PauseMenuDelegate() = default;
};

class UI_PauseMenuLayer : public engine::Layer {
public:
    UI_PauseMenuLayer() = default;
    ~UI_PauseMenuLayer() override = default;
    // The delegate may be null.
    static UI_PauseMenuLayer* create(UI_PauseMenuDelegate* delegate);
    virtual bool initWithDelegate(UI_PauseMenuDelegate* delegate);

    void goBack(engine::Ref* sender);
    void clickHomeCallback(engine::Ref* sender);
    void clickShareCallback(engine::Ref* sender);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    UI_PauseMenuDelegate* getDelegate() const { return delegate_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    UI_PauseMenuDelegate* delegate_ = nullptr;
};
