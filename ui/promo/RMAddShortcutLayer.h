// The shortcut dialog: a dimmed, modal window with a panel, a close button and an OK button.
// OK asks the Java side for the home-screen shortcut, remembers that it exists and tells every
// shortcut button to shrink away; both buttons then ask the delegate to take the dialog down.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Scene;
} // namespace engine

namespace RMUI {
class RMPopLayer;
}

class RMAddShortcutLayerDelegate;

class RMAddShortcutLayer : public engine::Layer {
public:
    RMAddShortcutLayer() = default;
    static constexpr const char* kHideMenuNotification = "NOTIFICATION_HIDE_ADD_SHORTCURT_MENU";

    static RMAddShortcutLayer* create();
    // A scene holding a new dialog.
    static engine::Scene* scene();
    bool init() override;
    void onEnter() override;

    // Not owned.
    void setDelegate(RMAddShortcutLayerDelegate* delegate) { m_delegate = delegate; }
    RMAddShortcutLayerDelegate* getDelegate() const { return m_delegate; }
    void setTouchPriority() {}

    void menuCloseCallback(engine::Ref* sender);
    void menuDoneCallback(engine::Ref* sender);

    engine::Menu* getCloseMenu() const { return m_closeMenu; }
    engine::Menu* getOkMenu() const { return m_okMenu; }
    RMUI::RMPopLayer* getPopLayer() const { return m_popLayer; }

private:
    engine::Size m_size;
    RMUI::RMPopLayer* m_popLayer = nullptr;  // children, all three
    engine::Menu* m_closeMenu = nullptr;
    engine::Menu* m_okMenu = nullptr;
    RMAddShortcutLayerDelegate* m_delegate = nullptr;
};
