// A pulsing button that opens the shortcut dialog; hidden once the shortcut exists, and shrunk
// away when the dialog's OK makes it. Its content size is its button's.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class MenuItemImage;
}

class RMAddShortcutSprite : public engine::Node {
public:
    RMAddShortcutSprite() = default;
    // Null when the button's picture cannot be loaded.
    static RMAddShortcutSprite* create();
    ~RMAddShortcutSprite() override;
    bool init() override;

    void openAddShortcutDiglog(engine::Ref* sender);
    void hideAddShortcutMenu(engine::Ref* sender);
    const engine::Size& getContentSize() const override;

    engine::MenuItemImage* getButton() const { return m_button; }

private:
    engine::MenuItemImage* m_button = nullptr;  // inside a child menu
};
