// A pulsing button that opens the Java side's more-apps page. Its content size is its button's.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class MenuItemImage;
}

class RMMoreAppsSprite : public engine::Node {
public:
    RMMoreAppsSprite() = default;
    // Null when the button's pictures cannot be loaded.
    static RMMoreAppsSprite* create();
    bool init() override;

    void toMore(engine::Ref* sender);
    // Shows the button exactly when the Java side has more apps to show.
    void setMoreAppsMenu(float dt);
    const engine::Size& getContentSize() const override;

    engine::MenuItemImage* getButton() const { return m_button; }

private:
    engine::MenuItemImage* m_button = nullptr;  // inside a child menu
};
